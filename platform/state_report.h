#pragma once

#include <string>

namespace rs {

// Where a display object writes the fields of its own that a state dump
// shows (the headless driver's, as JSON).
class StateReport {
 public:
  virtual ~StateReport() = default;
  virtual void text(const std::string& key, const std::string& value) = 0;
  // Not-a-number: the value is not known yet.
  virtual void number(const std::string& key, double value) = 0;
};

}  // namespace rs
