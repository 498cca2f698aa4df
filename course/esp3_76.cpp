#include "course/esp3_76.h"

namespace rs {

ESP3_76::ESP3_76() : LessonPicker(kLessonClasses[2]) {}

}  // namespace rs
