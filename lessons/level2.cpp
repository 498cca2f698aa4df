#include "lessons/level2.h"

namespace rs {

const LevelLessonClasses& level2LessonClasses() {
  using enum InterstitialAtClose;
  static constexpr LevelLessonClasses classes{{
      {"mc_rit_1_2", No},
      {"mc_rit_2_2", No},
      {"mc_rit_3_2", Yes},
      {"mc_rit_4_2", Yes},
      {"mc_rit_5_2", Yes},
      {"mc_rit_6_2", No},
      {"mc_rit_7_2", Yes},
      {"mc_rit_8_2", Yes},
      {"mc_rit_9_2", Yes},
      {"mc_rit_10_2", Yes},
  }};
  return classes;
}

}  // namespace rs
