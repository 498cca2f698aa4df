#pragma once

#include <map>
#include <string>

#include "platform/state_report.h"

namespace rs::test {

// The fields a display object reports, kept by key.
class RecordedState : public StateReport {
 public:
  void text(const std::string& key, const std::string& value) override { texts[key] = value; }
  void number(const std::string& key, double value) override { numbers[key] = value; }

  std::map<std::string, std::string> texts;
  std::map<std::string, double> numbers;
};

}  // namespace rs::test
