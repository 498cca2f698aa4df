#include "lessons/level1.h"

namespace rs {

const LevelLessonClasses& level1LessonClasses() {
  using enum InterstitialAtClose;
  static constexpr LevelLessonClasses classes{{
      {"mc_rit_1", No},
      {"mc_rit_2", No},
      {"mc_rit_3", Yes},
      {"mc_rit_4", Yes},
      {"mc_rit_5", Yes},
      {"mc_rit_6", No},
      {"mc_rit_7", Yes},
      {"mc_rit_8", Yes},
      {"mc_rit_9", Yes},
      {"mc_rit_10", Yes},
  }};
  return classes;
}

}  // namespace rs
