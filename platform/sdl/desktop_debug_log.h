#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/debug_log.h"

namespace rs {

// The desktop's debug log: each line to standard error and, with
// `--log FILE`, to that file as well.
class DesktopDebugLog : public DebugLog {
 public:
  DesktopDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file);
  void write(const std::string& line) override;
  // False when a file was asked for and could not be opened.
  bool fileOk() const { return fileOk_; }

 private:
  std::ostream& err_;
  std::ofstream file_;
  bool fileOk_ = true;
};

}  // namespace rs
