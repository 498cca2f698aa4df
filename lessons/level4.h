#pragma once

#include "lessons/lesson_class_entry.h"

namespace rs {

// The ten lesson classes of level 4; lessons 1 and 6 close without an interstitial.
const LevelLessonClasses& level4LessonClasses();

}  // namespace rs
