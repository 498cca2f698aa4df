#pragma once

#include "course/sample_clip.h"

namespace rs {

// A sample clip; its content shows no answer target.
class ESPMUESTRA3_78 : public SampleClip {
 public:
  ESPMUESTRA3_78();
};

}  // namespace rs
