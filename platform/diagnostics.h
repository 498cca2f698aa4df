#pragma once

#include <string>

namespace rs {

// Problems the runtime meets in its input (a broken movie file, a missing
// asset). Kept apart from the app's debug log.
class Diagnostics {
 public:
  virtual ~Diagnostics() = default;
  virtual void report(const std::string& message) = 0;
};

}  // namespace rs
