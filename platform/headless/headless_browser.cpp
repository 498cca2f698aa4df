#include "platform/headless/headless_browser.h"

#include "platform/web_address.h"

namespace rs {

bool HeadlessBrowser::open(const std::string& address, const std::string& target) {
  const bool refused = !isSafeWebAddress(address);
  openings_.push_back({address, target, refused});
  return !refused;
}

std::vector<HeadlessBrowser::Opening> HeadlessBrowser::take() {
  std::vector<Opening> taken;
  taken.swap(openings_);
  return taken;
}

}  // namespace rs
