#pragma once

#include <filesystem>
#include <string>

#include "tools/content/ui_kit.h"

namespace rs::content {

// A sample clip (content/ESPMUESTRA*/sample.json): one exercise shown
// without scoring, in a 448 x 160 box.
//   1      the bar and the play button
//   5      the bar sounds while an ABDE_277 counts down, then steps the sample
//   6..9   the bar with count s marked and an answer pad (an answer clip,
//          named clip_1_<s> where the source lists s in "named")
//   10     the bar with a tick; the play button (1..10) plays it again
class SampleLayout {
 public:
  static constexpr int kWidth = 448;
  static constexpr int kHeight = 160;

  explicit SampleLayout(UiKit& kit) : kit_(kit) {}
  void build(const std::string& className, const std::filesystem::path& file);

 private:
  UiKit& kit_;
};

}  // namespace rs::content
