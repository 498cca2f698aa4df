#pragma once

#include "course/lesson_picker.h"

namespace rs {

// The lesson picker of level 3.
class ESP3_76 : public LessonPicker {
 public:
  ESP3_76();
};

}  // namespace rs
