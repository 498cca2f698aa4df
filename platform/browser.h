#pragma once

#include <string>

namespace rs {

// Opens a web address outside the app.
class Browser {
 public:
  virtual ~Browser() = default;
  // `target` is the window target, "_blank" for a new window. Returns false
  // when the address was refused or could not be handed on.
  virtual bool open(const std::string& address, const std::string& target) = 0;
};

}  // namespace rs
