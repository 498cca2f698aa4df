#include "course/stepping_clip.h"

namespace rs {

void SteppingClip::advanceParent() const {
  if (Clip* parent = parentClip()) parent->nextFrame();
}

}  // namespace rs
