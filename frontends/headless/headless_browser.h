#pragma once

#include <string>
#include <vector>

#include "platform/browser.h"
#include "frontends/headless/recent_items.h"

namespace rs {

// Records the addresses the app opens and opens none of them. Addresses that
// a real browser would not be handed are refused, as on the desktop.
class HeadlessBrowser : public Browser {
 public:
  struct Opening {
    std::string address;
    std::string target;
    bool refused = false;
  };

  bool open(const std::string& address, const std::string& target) override;
  // Every address the app asked to open since the last call, refused or
  // not, in the order asked (the newest RecentItems::kKept).
  RecentItems<Opening>::Taken take() { return openings_.take(); }

 private:
  RecentItems<Opening> openings_;
};

}  // namespace rs
