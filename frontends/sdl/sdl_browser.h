#pragma once

#include "platform/browser.h"

namespace rs {

class Diagnostics;

// Hands a checked https address to the system's browser with SDL_OpenURL,
// as one argument and with no shell in between.
class SdlBrowser : public Browser {
 public:
  explicit SdlBrowser(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  bool open(const std::string& address, const std::string& target) override;

 private:
  Diagnostics& diagnostics_;
};

}  // namespace rs
