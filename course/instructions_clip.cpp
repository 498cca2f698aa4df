#include "course/instructions_clip.h"

namespace rs {

InstructionsClip::InstructionsClip() {
  bindFrame<&InstructionsClip::enterPageOne>(kPageOne);
  bindFrame<&InstructionsClip::enterPageTwo>(kPageTwo);
}

void InstructionsClip::enterPageOne() {
  stop();
  wire<&InstructionsClip::onNextPagePressed>(kNextPageButton);
}

void InstructionsClip::enterPageTwo() {
  stop();
  stopAllSounds();
  wire<&InstructionsClip::onPreviousPagePressed>(kPreviousPageButton);
}

void InstructionsClip::onNextPagePressed() { gotoAndStop(kPageTwo); }

void InstructionsClip::onPreviousPagePressed() { gotoAndStop(kPageOne); }

}  // namespace rs
