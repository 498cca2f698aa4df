#pragma once

#include <iosfwd>

#include "platform/app_setup.h"

namespace rs {

// Runs the app with no window, reading one command a line from `in` and
// answering on `out` (see the driver's help text). Returns the exit status.
int runHeadless(const AppSetup& setup, std::istream& in, std::ostream& out);

}  // namespace rs
