#pragma once

#include <array>
#include <string_view>

#include "lessons/lesson_clip.h"

namespace rs {

// One lesson class: its symbol name and its interstitial-at-close flag.
struct LessonClassEntry {
  std::string_view className;
  InterstitialAtClose interstitialAtClose;
};

// The ten lesson classes of one level, lesson 1 first.
using LevelLessonClasses = std::array<LessonClassEntry, 10>;

}  // namespace rs
