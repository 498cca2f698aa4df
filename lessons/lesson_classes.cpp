#include "lessons/lesson_classes.h"

#include <memory>
#include <string>

#include "lessons/level1.h"
#include "lessons/level2.h"
#include "lessons/level3.h"
#include "lessons/level4.h"
#include "lessons/level5.h"
#include "platform/class_registry.h"

namespace rs {

std::vector<LessonClassEntry> allLessonClasses() {
  std::vector<LessonClassEntry> all;
  for (const LevelLessonClasses* level :
       {&level1LessonClasses(), &level2LessonClasses(), &level3LessonClasses(),
        &level4LessonClasses(), &level5LessonClasses()}) {
    all.insert(all.end(), level->begin(), level->end());
  }
  return all;
}

void registerLessonClasses(ClassRegistry& registry) {
  for (const LessonClassEntry& entry : allLessonClasses()) {
    InterstitialAtClose flag = entry.interstitialAtClose;
    registry.add(std::string(entry.className), [flag] { return std::make_shared<LessonClip>(flag); });
  }
}

}  // namespace rs
