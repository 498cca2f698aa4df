#include "course/esp4_100.h"

namespace rs {

ESP4_100::ESP4_100() : LessonPicker(kLessonClasses[3]) {}

}  // namespace rs
