#pragma once

#include <string>
#include <vector>

#include "platform/browser.h"

namespace rs {

// Records the addresses the app opens and opens none of them. Addresses that
// a real browser would not be handed are refused, as on the desktop.
class HeadlessBrowser : public Browser {
 public:
  bool open(const std::string& address, const std::string& target) override;
  // The addresses opened since the last call.
  std::vector<std::string> take();
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace rs
