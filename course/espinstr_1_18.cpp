#include "course/espinstr_1_18.h"

namespace rs {

ESPINSTR_1_18::ESPINSTR_1_18() {
  bindFrame<&ESPINSTR_1_18::enterPageOne>(kPageOne);
  bindFrame<&ESPINSTR_1_18::enterPageTwo>(kPageTwo);
}

void ESPINSTR_1_18::enterPageOne() {
  stop();
  wire<&ESPINSTR_1_18::onNextPagePressed>(kNextPageButton);
}

void ESPINSTR_1_18::enterPageTwo() {
  stop();
  stopAllSounds();
  wire<&ESPINSTR_1_18::onPreviousPagePressed>(kPreviousPageButton);
}

void ESPINSTR_1_18::onNextPagePressed() { gotoAndStop(kPageTwo); }

void ESPINSTR_1_18::onPreviousPagePressed() { gotoAndStop(kPageOne); }

}  // namespace rs
