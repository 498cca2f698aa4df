#include "lessons/level5.h"

namespace rs {

const LevelLessonClasses& level5LessonClasses() {
  using enum InterstitialAtClose;
  static constexpr LevelLessonClasses classes{{
      {"mc_rit_1_5", No},
      {"mc_rit_2_5", Yes},
      {"mc_rit_3_5", Yes},
      {"mc_rit_4_5", Yes},
      {"mc_rit_5_5", Yes},
      {"mc_rit_6_5", No},
      {"mc_rit_7_5", Yes},
      {"mc_rit_8_5", Yes},
      {"mc_rit_9_5", Yes},
      {"mc_rit_10_5", Yes},
  }};
  return classes;
}

}  // namespace rs
