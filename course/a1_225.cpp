#include "course/a1_225.h"

namespace rs {

A1_225::A1_225() { bindFrame<&A1_225::stopAndStepParent>(kStepFrame); }

void A1_225::stopAndStepParent() {
  stop();
  advanceParent();
}

}  // namespace rs
