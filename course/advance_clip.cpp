#include "course/advance_clip.h"

namespace rs {

AdvanceClip::AdvanceClip() { bindFrame<&AdvanceClip::stopAndStepParent>(kStepFrame); }

void AdvanceClip::stopAndStepParent() {
  stop();
  advanceParent();
}

}  // namespace rs
