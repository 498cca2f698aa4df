#pragma once

#include "course/sample_clip.h"

namespace rs {

// A sample clip; its content shows the answer target clip_1_3.
class ESPMUESTRA2_53 : public SampleClip {
 public:
  ESPMUESTRA2_53();
};

}  // namespace rs
