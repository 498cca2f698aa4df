#pragma once

#include <memory>
#include <string>

namespace rs {

// The display reached and SDL's video, image and font libraries started, for
// as long as it lives. The desktop opens it once, before anything else (the
// sound device, the movies), so that a missing display is the first and only
// thing said, and the window opens on it: it outlives every window opened
// on it. One is open at a time.
class SdlDisplay {
 public:
  // Null, with `why` naming the display asked for, when it cannot be reached.
  static std::unique_ptr<SdlDisplay> open(std::string& why);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

 private:
  SdlDisplay() = default;
};

}  // namespace rs
