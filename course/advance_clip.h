#pragma once

#include <string_view>

#include "course/stepping_clip.h"

namespace rs {

// The advance clip (symbol A1_225): plays from frame 1 and, on entering frame
// 25, stops there for good and steps its parent once.
class AdvanceClip : public SteppingClip {
 public:
  static constexpr std::string_view kClassName = "A1_225";
  static constexpr int kStepFrame = 25;
  AdvanceClip();

 private:
  void stopAndStepParent();
};

}  // namespace rs
