#pragma once

#include <string_view>

#include "platform/clip.h"

namespace rs {

// The instructions (symbol ESPINSTR_1_18): page one on frame 1, page two on
// frame 5, one button each way. Turning to page two silences every sound in the
// app.
class InstructionsClip : public Clip {
 public:
  static constexpr std::string_view kClassName = "ESPINSTR_1_18";
  static constexpr int kPageOne = 1;
  static constexpr int kPageTwo = 5;
  static constexpr std::string_view kNextPageButton = "button_15";
  static constexpr std::string_view kPreviousPageButton = "button_reg_muestra";

  InstructionsClip();

 private:
  void enterPageOne();
  void enterPageTwo();
  void onNextPagePressed();
  void onPreviousPagePressed();
};

}  // namespace rs
