#pragma once

#include "lessons/lesson_class_entry.h"

namespace rs {

// The ten lesson classes of level 1; lessons 1, 2 and 6 close without an interstitial.
const LevelLessonClasses& level1LessonClasses();

}  // namespace rs
