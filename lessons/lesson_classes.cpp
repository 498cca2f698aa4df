#include "lessons/lesson_classes.h"

#include "platform/class_registry.h"

namespace rs {

void registerLessonClasses(ClassRegistry&) {}

}  // namespace rs
