#include "platform/headless/headless_driver.h"

#include <iostream>

namespace rs {

int runHeadless(const AppSetup&, std::istream&, std::ostream& out) {
  out << "error: the headless driver is not built yet\n";
  return 1;
}

}  // namespace rs
