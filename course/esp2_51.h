#pragma once

#include "course/lesson_picker.h"

namespace rs {

// The lesson picker of level 2.
class ESP2_51 : public LessonPicker {
 public:
  ESP2_51();
};

}  // namespace rs
