#include "host/log_file_copy.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/diagnostics.h"
#include "platform/printable_text.h"

namespace rs {

LogFileCopy::LogFileCopy(const std::optional<std::filesystem::path>& file, Diagnostics& diagnostics)
    : file_(file), diagnostics_(diagnostics) {
  if (!file_) return;
  // Without O_NONBLOCK, opening a FIFO waits for a reader that may never
  // come; once open, writes wait as they would to any file.
  fd_ = ::open(file_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0 || ::fcntl(fd_, F_SETFL, O_WRONLY | O_APPEND) != 0) fail();
}

LogFileCopy::~LogFileCopy() {
  if (fd_ >= 0) ::close(fd_);
}

void LogFileCopy::write(const std::string& line) {
  if (fd_ < 0) return;
  const std::string text = line + '\n';
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t wrote = ::write(fd_, text.data() + written, text.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return fail();
    written += static_cast<std::size_t>(wrote);
  }
}

void LogFileCopy::fail() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  diagnostics_.report(printableText(file_->string(), kMaxEchoedPath) +
                      ": cannot be written; the debug log goes to standard error only");
}

}  // namespace rs
