#pragma once

#include <string>

#include "course/stepping_clip.h"

namespace rs {

// Waits on frame 1 for a press on its inner button `btn_play_resp_<letter>`,
// then plays from frame 2; on entering frame 10 it steps its parent and plays
// on, back round to frame 1, where it waits again. The answer clip classes
// differ only in the letter.
class AnswerClip : public SteppingClip {
 public:
  static constexpr int kWaitFrame = 1;
  static constexpr int kFirstPlayedFrame = 2;
  static constexpr int kStepFrame = 10;

  const std::string& innerButtonName() const { return innerButton_; }

 protected:
  explicit AnswerClip(char letter);

 private:
  void waitForPress();
  void onInnerButtonPressed();
  void stepParent();

  std::string innerButton_;
};

}  // namespace rs
