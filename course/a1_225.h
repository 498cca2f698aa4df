#pragma once

#include <string_view>

#include "course/stepping_clip.h"

namespace rs {

// Advance clip: plays from frame 1 and, on entering frame 25, stops there for
// good and steps its parent once.
class A1_225 : public SteppingClip {
 public:
  static constexpr std::string_view kClassName = "A1_225";
  static constexpr int kStepFrame = 25;
  A1_225();

 private:
  void stopAndStepParent();
};

}  // namespace rs
