#include "frontends/headless/json_state_report.h"

#include <cmath>

namespace rs {

void JsonStateReport::text(const std::string& key, const std::string& value) { node_[key] = value; }

void JsonStateReport::number(const std::string& key, double value) {
  if (std::isnan(value)) {
    node_[key] = nullptr;
  } else {
    node_[key] = value;
  }
}

}  // namespace rs
