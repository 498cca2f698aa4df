#pragma once

namespace rs {

// How the local ad network behaves; set from the command line and, in the
// headless driver, by script commands.
struct AdNetworkSettings {
  bool supported = true;
  bool fill = true;
  bool refuse = false;
};

}  // namespace rs
