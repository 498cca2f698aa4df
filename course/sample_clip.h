#pragma once

#include <array>
#include <string_view>

#include "platform/clip.h"

namespace rs {

// A one-exercise demonstration without scoring: its play button takes it to
// frame 5, and from there only steps given by clips placed in it move it on,
// holding on each of frames 5..9. The answer targets it shows are the placed
// clips' own business: the sample wires none of them. The sample clip
// classes differ only in their content.
class SampleClip : public Clip {
 public:
  static constexpr int kPlayButtonFrame = 1;
  static constexpr int kFirstStepFrame = 5;
  static constexpr int kLastStepFrame = 9;
  static constexpr std::string_view kPlayButton = "btn_play";
  static constexpr std::array<std::string_view, 3> kClassNames = {"ESPMUESTRA1_20", "ESPMUESTRA2_53", "ESPMUESTRA3_78"};

  SampleClip();

 private:
  void enterStartFrame();
  void hold();
  void onPlayPressed();
};

}  // namespace rs
