#include "lessons/lesson_classes.h"

#include <memory>
#include <string>

#include "lessons/lesson_table.h"
#include "platform/class_registry.h"

namespace rs {

void registerLessonClasses(ClassRegistry& registry) {
  for (const LessonClassEntry& entry : kLessonClasses) {
    InterstitialAtClose flag = entry.interstitialAtClose;
    registry.add(std::string(entry.className), [flag] { return std::make_shared<LessonClip>(flag); });
  }
}

}  // namespace rs
