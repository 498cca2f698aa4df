#pragma once

#include <array>
#include <string>
#include <string_view>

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

  struct AnswerClass {
    std::string_view className;
    char letter;
  };
  static constexpr std::array<AnswerClass, 5> kClasses = {{
      {"ARESP_2_291", 'A'},
      {"BRESP_2_292", 'B'},
      {"D6RESP_62", 'D'},
      {"ERESP_160", 'E'},
      {"GRESP_2_288", 'G'},
  }};
  static bool isAnswerClass(std::string_view className);
  // "btn_play_resp_<letter>".
  static std::string innerButtonName(char letter);

  explicit AnswerClip(char letter);

  const std::string& innerButtonName() const { return innerButton_; }

 private:
  void waitForPress();
  void onInnerButtonPressed();
  void stepParent();

  std::string innerButton_;
};

}  // namespace rs
