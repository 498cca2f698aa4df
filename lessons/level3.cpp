#include "lessons/level3.h"

namespace rs {

const LevelLessonClasses& level3LessonClasses() {
  using enum InterstitialAtClose;
  static constexpr LevelLessonClasses classes{{
      {"mc_rit_1_3", No},
      {"mc_rit_2_3", Yes},
      {"mc_rit_3_3", Yes},
      {"mc_rit_4_3", Yes},
      {"mc_rit_5_3", Yes},
      {"mc_rit_6_3", No},
      {"mc_rit_7_3", Yes},
      {"mc_rit_8_3", Yes},
      {"mc_rit_9_3", Yes},
      {"mc_rit_10_3", Yes},
  }};
  return classes;
}

}  // namespace rs
