#include "platform/headless/headless_browser.h"

#include "platform/web_address.h"

namespace rs {

bool HeadlessBrowser::open(const std::string& address, const std::string&) {
  if (!isSafeWebAddress(address)) {
    refused_.push_back(address);
    return false;
  }
  opened_.push_back(address);
  return true;
}

std::vector<std::string> HeadlessBrowser::take() {
  std::vector<std::string> taken;
  taken.swap(opened_);
  return taken;
}

}  // namespace rs
