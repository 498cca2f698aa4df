#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/state_report.h"

namespace rs {

// A display object's own fields as members of its JSON node.
class JsonStateReport : public StateReport {
 public:
  explicit JsonStateReport(nlohmann::json& node) : node_(node) {}
  void text(const std::string& key, const std::string& value) override;
  // Not-a-number is written as null.
  void number(const std::string& key, double value) override;

 private:
  nlohmann::json& node_;
};

}  // namespace rs
