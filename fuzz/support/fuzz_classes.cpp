#include "fuzz/support/fuzz_classes.h"

#include "platform/class_registry.h"

#ifdef RS_FUZZ_WITH_CLASSES
#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#endif

namespace rs::fuzz {

namespace {

ClassRegistry makeRegistry() {
  ClassRegistry registry;
#ifdef RS_FUZZ_WITH_CLASSES
  registerLauncherClasses(registry);
  registerCourseClasses(registry);
  registerLessonClasses(registry);
#endif
  return registry;
}

}  // namespace

const ClassRegistry& fuzzClassRegistry() {
  static const ClassRegistry registry = makeRegistry();
  return registry;
}

}  // namespace rs::fuzz
