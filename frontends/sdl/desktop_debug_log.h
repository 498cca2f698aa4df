#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/debug_log.h"
#include "host/log_file_copy.h"

namespace rs {

class Diagnostics;

// The desktop's debug log: each line to standard error and, with
// `--log FILE`, to that file as well.
class DesktopDebugLog : public DebugLog {
 public:
  DesktopDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file, Diagnostics& diagnostics);
  void write(const std::string& line) override;

 private:
  std::ostream& err_;
  LogFileCopy file_;
};

}  // namespace rs
