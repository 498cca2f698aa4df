#pragma once

#include "lessons/lesson_class_entry.h"

namespace rs {

// The ten lesson classes of level 2; lessons 1, 2 and 6 close without an interstitial.
const LevelLessonClasses& level2LessonClasses();

}  // namespace rs
