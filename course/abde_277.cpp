#include "course/abde_277.h"

namespace rs {

ABDE_277::ABDE_277() {
  bindFrame<&ABDE_277::hold>(kHoldFrame);
  bindFrame<&ABDE_277::stopAndStepParent>(kStepFrame);
}

void ABDE_277::hold() { stop(); }

void ABDE_277::stopAndStepParent() {
  stop();
  advanceParent();
}

}  // namespace rs
