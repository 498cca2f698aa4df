#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rs {

// The fields one display object adds to the headless driver's state dump.
class StateReport {
 public:
  explicit StateReport(nlohmann::json& node) : node_(node) {}
  void text(const std::string& key, const std::string& value);
  // Not-a-number is written as null.
  void number(const std::string& key, double value);

 private:
  nlohmann::json& node_;
};

}  // namespace rs
