#pragma once

#include <string>

namespace rs {

// Plain debug lines, never shown to the learner.
class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void write(const std::string& line) = 0;
};

}  // namespace rs
