#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/log_file_copy.h"
#include "platform/debug_log.h"

namespace rs {

class Diagnostics;

// The debug log of a front end: each line, made printable and cut, to a
// stream (standard error) as "debug: LINE" and, with `--log FILE`, to that
// file as well.
class StreamDebugLog : public DebugLog {
 public:
  StreamDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file, Diagnostics& diagnostics);
  void write(const std::string& line) override;

 protected:
  static std::string shownLine(const std::string& line);
  void writeShown(const std::string& shown);

 private:
  std::ostream& err_;
  LogFileCopy file_;
};

}  // namespace rs
