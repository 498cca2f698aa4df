#pragma once

#include "course/sample_clip.h"

namespace rs {

// A sample clip; its content shows the answer targets clip_1_1 to clip_1_4.
class ESPMUESTRA1_20 : public SampleClip {
 public:
  ESPMUESTRA1_20();
};

}  // namespace rs
