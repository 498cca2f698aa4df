#include "course/step_counter_clip.h"

namespace rs {

StepCounterClip::StepCounterClip() {
  bindFrame<&StepCounterClip::hold>(kHoldFrame);
  bindFrame<&StepCounterClip::stopAndStepParent>(kStepFrame);
}

void StepCounterClip::hold() { stop(); }

void StepCounterClip::stopAndStepParent() {
  stop();
  advanceParent();
}

}  // namespace rs
