#include "platform/host/log_file_copy.h"

#include "platform/diagnostics.h"
#include "platform/printable_text.h"

namespace rs {

LogFileCopy::LogFileCopy(const std::optional<std::filesystem::path>& file, Diagnostics& diagnostics)
    : file_(file), diagnostics_(diagnostics) {
  if (!file_) return;
  out_.open(*file_, std::ios::out | std::ios::app);
  if (!out_.is_open()) fail();
}

void LogFileCopy::write(const std::string& line) {
  if (!out_.is_open()) return;
  out_ << line << '\n' << std::flush;
  if (!out_) fail();
}

void LogFileCopy::fail() {
  out_.close();
  diagnostics_.report(printableText(file_->string(), kMaxEchoedPath) +
                      ": cannot be written; the debug log goes to standard error only");
}

}  // namespace rs
