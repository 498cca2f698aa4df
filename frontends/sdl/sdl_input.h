#pragma once

#include <cstdint>
#include <optional>

#include "platform/display_object.h"

union SDL_Event;

namespace rs {

class AdOverlay;
class SdlWindow;
class Stage;

// Turns mouse buttons and touches into presses: first the ad overlay may
// take them, then they go to the stage in stage coordinates. One pointer at
// a time: a second finger while one is down is ignored.
class SdlInput {
 public:
  SdlInput(Stage& stage, AdOverlay& overlay, const SdlWindow& window)
      : stage_(stage), overlay_(overlay), window_(window) {}

  // True when the event was pointer input (handled or deliberately ignored).
  bool handle(const SDL_Event& event);
  // Presses on the stage completed since the start.
  int presses() const { return presses_; }

 private:
  enum class Source { Mouse, Finger };
  void down(Point pixel, Source source, std::int64_t finger);
  void up(Point pixel, Source source, std::int64_t finger);
  void cancel();

  Stage& stage_;
  AdOverlay& overlay_;
  const SdlWindow& window_;
  struct Active {
    Source source;
    std::int64_t finger;
    bool onOverlay;
  };
  std::optional<Active> active_;
  int presses_ = 0;
};

}  // namespace rs
