#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rs {

class Diagnostics;

// The copy of the debug log that `--log FILE` asks for: each line appended
// and flushed. The first time the file cannot be opened or written (a full
// disk, /dev/full, a FIFO that no one reads), that is said once through
// `diagnostics`, and the copy stops there; the log goes on to standard error.
// Opening never waits for a FIFO's reader.
class LogFileCopy {
 public:
  LogFileCopy(const std::optional<std::filesystem::path>& file, Diagnostics& diagnostics);
  ~LogFileCopy();
  LogFileCopy(const LogFileCopy&) = delete;
  LogFileCopy& operator=(const LogFileCopy&) = delete;
  void write(const std::string& line);

 private:
  void fail();

  std::optional<std::filesystem::path> file_;
  Diagnostics& diagnostics_;
  int fd_ = -1;
};

}  // namespace rs
