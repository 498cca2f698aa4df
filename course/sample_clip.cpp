#include "course/sample_clip.h"

namespace rs {

SampleClip::SampleClip() {
  bindFrame<&SampleClip::enterStartFrame>(kPlayButtonFrame);
  // Frame 5 needs no stop: the play button enters it with go to and stop.
  for (int frame = kFirstStepFrame + 1; frame <= kLastStepFrame; ++frame) {
    bindFrame<&SampleClip::hold>(frame);
  }
}

void SampleClip::enterStartFrame() {
  stop();
  wire<&SampleClip::onPlayPressed>(kPlayButton);
}

void SampleClip::hold() { stop(); }

void SampleClip::onPlayPressed() { gotoAndStop(kFirstStepFrame); }

}  // namespace rs
