#pragma once

#include <string>

#include "platform/diagnostics.h"

namespace rs::fuzz {

// Counts the problems reported and prints none.
class QuietDiagnostics : public Diagnostics {
 public:
  void report(const std::string&) override { ++reports; }
  int reports = 0;
};

}  // namespace rs::fuzz
