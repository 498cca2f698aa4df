#pragma once

#include "course/lesson_picker.h"

namespace rs {

// The lesson picker of level 5.
class ESP5_126 : public LessonPicker {
 public:
  ESP5_126();
};

}  // namespace rs
