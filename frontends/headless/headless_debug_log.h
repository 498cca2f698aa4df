#pragma once

#include <string>

#include "frontends/headless/recent_items.h"
#include "host/stream_debug_log.h"

namespace rs {

// The headless driver's debug log: keeps the lines for the `log` command and
// copies each to standard error and, when given, to a file.
class HeadlessDebugLog : public StreamDebugLog {
 public:
  using StreamDebugLog::StreamDebugLog;
  void write(const std::string& line) override;
  // The lines written since the last call (the newest RecentItems::kKept).
  RecentItems<std::string>::Taken take() { return lines_.take(); }

 private:
  RecentItems<std::string> lines_;
};

}  // namespace rs
