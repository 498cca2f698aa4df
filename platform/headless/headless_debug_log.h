#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/debug_log.h"

namespace rs {

// The headless driver's debug log: keeps the lines for the `log` command and
// copies each to standard error and, when given, to a file.
class HeadlessDebugLog : public DebugLog {
 public:
  HeadlessDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file);
  void write(const std::string& line) override;
  bool fileOpen() const { return file_.is_open(); }
  // The lines written since the last call.
  std::vector<std::string> take();

 private:
  std::ostream& err_;
  std::ofstream file_;
  std::vector<std::string> lines_;
};

}  // namespace rs
