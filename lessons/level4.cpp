#include "lessons/level4.h"

namespace rs {

const LevelLessonClasses& level4LessonClasses() {
  using enum InterstitialAtClose;
  static constexpr LevelLessonClasses classes{{
      {"mc_rit_1_4", No},
      {"mc_rit_2_4", Yes},
      {"mc_rit_3_4", Yes},
      {"mc_rit_4_4", Yes},
      {"mc_rit_5_4", Yes},
      {"mc_rit_6_4", No},
      {"mc_rit_7_4", Yes},
      {"mc_rit_8_4", Yes},
      {"mc_rit_9_4", Yes},
      {"mc_rit_10_4", Yes},
  }};
  return classes;
}

}  // namespace rs
