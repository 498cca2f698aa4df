#pragma once

#include <cstddef>
#include <string>

#include "platform/debug_log.h"

namespace rs::fuzz {

// Counts the lines and keeps none, so that long runs stay small.
class QuietDebugLog : public DebugLog {
 public:
  void write(const std::string& line) override { bytes += line.size(); }
  std::size_t bytes = 0;
};

}  // namespace rs::fuzz
