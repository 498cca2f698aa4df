#include "course/esp1_17.h"

namespace rs {

ESP1_17::ESP1_17() : LessonPicker(kLessonClasses[0]) {}

}  // namespace rs
