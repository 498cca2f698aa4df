#pragma once

#include "course/lesson_picker.h"

namespace rs {

// The lesson picker of level 4.
class ESP4_100 : public LessonPicker {
 public:
  ESP4_100();
};

}  // namespace rs
