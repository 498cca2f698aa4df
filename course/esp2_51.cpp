#include "course/esp2_51.h"

namespace rs {

ESP2_51::ESP2_51() : LessonPicker(kLessonClasses[1]) {}

}  // namespace rs
