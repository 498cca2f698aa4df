#pragma once

#include "platform/clip.h"

namespace rs {

// A placed clip that steps the clip holding it: advance one frame and stop,
// applied to its parent clip. It looks at nothing of the parent. Without a
// parent clip (detached, or held by a loader) the step does nothing; on the
// parent's last frame the runtime's rule holds: it stays there, stopped, and
// no action runs.
class SteppingClip : public Clip {
 protected:
  void advanceParent() const;
};

}  // namespace rs
