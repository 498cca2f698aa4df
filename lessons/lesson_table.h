#pragma once

#include <array>
#include <string_view>

#include "lessons/lesson_clip.h"

namespace rs {

inline constexpr int kLevels = 5;
inline constexpr int kLessonsPerLevel = 10;

// One lesson class: where it stands in the course (level 1..5, lesson 1..10,
// opened by the picker's button `btn_lec<lesson>_rit`), its symbol name and
// its interstitial-at-close flag.
struct LessonClassEntry {
  int level;
  int lesson;
  std::string_view className;
  InterstitialAtClose interstitialAtClose;
};

// Every lesson class of the course, level by level, lesson 1 first. The
// pickers, the class registry and the content tools all read this table.
// Lessons 1 and 6 close without an interstitial, and so does lesson 2 of
// levels 1 and 2.
inline constexpr std::array<LessonClassEntry, kLevels* kLessonsPerLevel> kLessonClasses = [] {
  using enum InterstitialAtClose;
  return std::array<LessonClassEntry, kLevels * kLessonsPerLevel>{{
      {1, 1, "mc_rit_1", No},    {1, 2, "mc_rit_2", No},      {1, 3, "mc_rit_3", Yes},   {1, 4, "mc_rit_4", Yes},
      {1, 5, "mc_rit_5", Yes},   {1, 6, "mc_rit_6", No},      {1, 7, "mc_rit_7", Yes},   {1, 8, "mc_rit_8", Yes},
      {1, 9, "mc_rit_9", Yes},   {1, 10, "mc_rit_10", Yes},

      {2, 1, "mc_rit_1_2", No},  {2, 2, "mc_rit_2_2", No},    {2, 3, "mc_rit_3_2", Yes}, {2, 4, "mc_rit_4_2", Yes},
      {2, 5, "mc_rit_5_2", Yes}, {2, 6, "mc_rit_6_2", No},    {2, 7, "mc_rit_7_2", Yes}, {2, 8, "mc_rit_8_2", Yes},
      {2, 9, "mc_rit_9_2", Yes}, {2, 10, "mc_rit_10_2", Yes},

      {3, 1, "mc_rit_1_3", No},  {3, 2, "mc_rit_2_3", Yes},   {3, 3, "mc_rit_3_3", Yes}, {3, 4, "mc_rit_4_3", Yes},
      {3, 5, "mc_rit_5_3", Yes}, {3, 6, "mc_rit_6_3", No},    {3, 7, "mc_rit_7_3", Yes}, {3, 8, "mc_rit_8_3", Yes},
      {3, 9, "mc_rit_9_3", Yes}, {3, 10, "mc_rit_10_3", Yes},

      {4, 1, "mc_rit_1_4", No},  {4, 2, "mc_rit_2_4", Yes},   {4, 3, "mc_rit_3_4", Yes}, {4, 4, "mc_rit_4_4", Yes},
      {4, 5, "mc_rit_5_4", Yes}, {4, 6, "mc_rit_6_4", No},    {4, 7, "mc_rit_7_4", Yes}, {4, 8, "mc_rit_8_4", Yes},
      {4, 9, "mc_rit_9_4", Yes}, {4, 10, "mc_rit_10_4", Yes},

      {5, 1, "mc_rit_1_5", No},  {5, 2, "mc_rit_2_5", Yes},   {5, 3, "mc_rit_3_5", Yes}, {5, 4, "mc_rit_4_5", Yes},
      {5, 5, "mc_rit_5_5", Yes}, {5, 6, "mc_rit_6_5", No},    {5, 7, "mc_rit_7_5", Yes}, {5, 8, "mc_rit_8_5", Yes},
      {5, 9, "mc_rit_9_5", Yes}, {5, 10, "mc_rit_10_5", Yes},
  }};
}();

// The table holds each level's lessons in order, so an entry is found by
// its place.
constexpr bool lessonTableInOrder() {
  for (std::size_t i = 0; i < kLessonClasses.size(); ++i) {
    const LessonClassEntry& entry = kLessonClasses[i];
    if (entry.level != static_cast<int>(i) / kLessonsPerLevel + 1) return false;
    if (entry.lesson != static_cast<int>(i) % kLessonsPerLevel + 1) return false;
  }
  return true;
}
static_assert(lessonTableInOrder(), "kLessonClasses must list level 1 to 5, lesson 1 to 10 within each");

// The entry of lesson 1..10 of level 1..5.
constexpr const LessonClassEntry& lessonClass(int level, int lesson) {
  return kLessonClasses[static_cast<std::size_t>((level - 1) * kLessonsPerLevel + lesson - 1)];
}

}  // namespace rs
