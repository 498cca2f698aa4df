#include "course/answer_clip.h"

namespace rs {

bool AnswerClip::isAnswerClass(std::string_view className) {
  for (const AnswerClass& answer : kClasses) {
    if (answer.className == className) return true;
  }
  return false;
}

std::string AnswerClip::innerButtonName(char letter) { return std::string("btn_play_resp_") + letter; }

AnswerClip::AnswerClip(char letter) : innerButton_(innerButtonName(letter)) {
  bindFrame<&AnswerClip::waitForPress>(kWaitFrame);
  bindFrame<&AnswerClip::stepParent>(kStepFrame);
}

void AnswerClip::waitForPress() {
  stop();
  wire<&AnswerClip::onInnerButtonPressed>(innerButton_);
}

void AnswerClip::onInnerButtonPressed() { gotoAndPlay(kFirstPlayedFrame); }

void AnswerClip::stepParent() { advanceParent(); }

}  // namespace rs
