#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "frontends/headless/recent_items.h"
#include "host/log_file_copy.h"

namespace rs {

class Diagnostics;

// The headless driver's debug log: keeps the lines for the `log` command and
// copies each to standard error and, when given, to a file.
class HeadlessDebugLog : public DebugLog {
 public:
  HeadlessDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file, Diagnostics& diagnostics);
  void write(const std::string& line) override;
  // The lines written since the last call (the newest RecentItems::kKept).
  RecentItems<std::string>::Taken take() { return lines_.take(); }

 private:
  std::ostream& err_;
  LogFileCopy file_;
  RecentItems<std::string> lines_;
};

}  // namespace rs
