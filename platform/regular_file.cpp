#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rs {

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a plain file";
}

std::string unreadable(int error) { return std::string("cannot be read: ") + std::strerror(error); }

bool checkStatus(const struct stat& status, std::uintmax_t maxBytes, std::string& problem) {
  if (!S_ISREG(status.st_mode)) {
    problem = std::string("is ") + kindOf(status.st_mode) + ", not a regular file";
    return false;
  }
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    problem =
        "holds " + std::to_string(status.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return false;
  }
  return true;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& problem) {
  // Asked first, so that a socket, which cannot be opened, is still named;
  // asked again of what was opened, which is what is read.
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    problem = unreadable(errno);
    return std::nullopt;
  }
  if (!checkStatus(status, maxBytes, problem)) return std::nullopt;
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    problem = unreadable(errno);
    return std::nullopt;
  }
  if (::fstat(fd.get(), &status) != 0) {
    problem = unreadable(errno);
    return std::nullopt;
  }
  if (!checkStatus(status, maxBytes, problem)) return std::nullopt;
  // One byte more than the file holds, so that reading to its end does not
  // grow the buffer.
  std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t filled = 0;
  // A file that grows while it is read stops at the limit; one more byte
  // tells that it went beyond.
  while (true) {
    if (filled == text.size()) {
      if (text.size() > maxBytes) break;
      text.resize(std::min<std::uintmax_t>(maxBytes + 1, text.size() + 65536));
    }
    const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = unreadable(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) {
    problem = "grew beyond the " + std::to_string(maxBytes) + " bytes allowed while it was read";
    return std::nullopt;
  }
  text.resize(filled);
  return text;
}

}  // namespace rs
