#include "course/esp5_126.h"

namespace rs {

ESP5_126::ESP5_126() : LessonPicker(kLessonClasses[4]) {}

}  // namespace rs
