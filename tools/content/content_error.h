#pragma once

#include <stdexcept>

namespace rs::content {

// Content that cannot be compiled or that breaks what the code expects of
// it; the message names the source or clip, the frame and the instance.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rs::content
