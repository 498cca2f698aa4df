#include "course/course_classes.h"

#include "platform/class_registry.h"

namespace rs {

void registerCourseClasses(ClassRegistry&) {}

}  // namespace rs
