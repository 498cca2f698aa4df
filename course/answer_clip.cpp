#include "course/answer_clip.h"

namespace rs {

AnswerClip::AnswerClip(char letter) : innerButton_(std::string("btn_play_resp_") + letter) {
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
