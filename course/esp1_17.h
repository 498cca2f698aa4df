#pragma once

#include "course/lesson_picker.h"

namespace rs {

// The lesson picker of level 1.
class ESP1_17 : public LessonPicker {
 public:
  ESP1_17();
};

}  // namespace rs
