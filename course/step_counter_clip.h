#pragma once

#include <string_view>

#include "course/stepping_clip.h"

namespace rs {

// The step counter (symbol ABDE_277), an advance clip that counts steps: it
// plays into frame 15 and holds; only steps it receives from clips placed in it
// move it on, one frame each, and the fourth (frame 19) makes it step its own
// parent once.
class StepCounterClip : public SteppingClip {
 public:
  static constexpr std::string_view kClassName = "ABDE_277";
  static constexpr int kHoldFrame = 15;
  static constexpr int kStepFrame = 19;
  StepCounterClip();

 private:
  void hold();
  void stopAndStepParent();
};

}  // namespace rs
