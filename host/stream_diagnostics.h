#pragma once

#include <iosfwd>
#include <string>

#include "platform/diagnostics.h"

namespace rs {

// Writes each problem as one line to a stream (standard error).
class StreamDiagnostics : public Diagnostics {
 public:
  explicit StreamDiagnostics(std::ostream& out) : out_(out) {}
  void report(const std::string& message) override;
  int count() const { return count_; }

 private:
  std::ostream& out_;
  int count_ = 0;
};

}  // namespace rs
