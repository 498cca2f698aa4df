#pragma once

#include <array>
#include <string_view>

namespace rs {

// The lesson classes each picker constructs: row k - 1 for level k, entry
// n - 1 for lesson button `btn_lec<n>_rit`.
inline constexpr int kLessonsPerLevel = 10;
using LessonRow = std::array<std::string_view, kLessonsPerLevel>;

inline constexpr std::array<LessonRow, 5> kLessonClasses = {{
    {"mc_rit_1", "mc_rit_2", "mc_rit_3", "mc_rit_4", "mc_rit_5", "mc_rit_6", "mc_rit_7", "mc_rit_8",
     "mc_rit_9", "mc_rit_10"},
    {"mc_rit_1_2", "mc_rit_2_2", "mc_rit_3_2", "mc_rit_4_2", "mc_rit_5_2", "mc_rit_6_2",
     "mc_rit_7_2", "mc_rit_8_2", "mc_rit_9_2", "mc_rit_10_2"},
    {"mc_rit_1_3", "mc_rit_2_3", "mc_rit_3_3", "mc_rit_4_3", "mc_rit_5_3", "mc_rit_6_3",
     "mc_rit_7_3", "mc_rit_8_3", "mc_rit_9_3", "mc_rit_10_3"},
    {"mc_rit_1_4", "mc_rit_2_4", "mc_rit_3_4", "mc_rit_4_4", "mc_rit_5_4", "mc_rit_6_4",
     "mc_rit_7_4", "mc_rit_8_4", "mc_rit_9_4", "mc_rit_10_4"},
    {"mc_rit_1_5", "mc_rit_2_5", "mc_rit_3_5", "mc_rit_4_5", "mc_rit_5_5", "mc_rit_6_5",
     "mc_rit_7_5", "mc_rit_8_5", "mc_rit_9_5", "mc_rit_10_5"},
}};

}  // namespace rs
