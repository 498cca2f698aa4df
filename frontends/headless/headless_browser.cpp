#include "frontends/headless/headless_browser.h"

#include "platform/web_address.h"

namespace rs {

bool HeadlessBrowser::open(const std::string& address, const std::string& target) {
  const bool refused = !isSafeWebAddress(address);
  openings_.add({address, target, refused});
  return !refused;
}

}  // namespace rs
