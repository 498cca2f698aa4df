#include "platform/state_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace rs {

void StateReport::text(const std::string& key, const std::string& value) { node_[key] = value; }

void StateReport::number(const std::string& key, double value) {
  if (std::isnan(value)) {
    node_[key] = nullptr;
  } else {
    node_[key] = value;
  }
}

}  // namespace rs
