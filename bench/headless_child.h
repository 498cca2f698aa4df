#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rs::bench {

// What the kernel counts of a process's memory, in MiB.
struct ResidentMemory {
  double current = 0;  // VmRSS
  double peak = 0;     // VmHWM
};

// The app's own executable run headless as a child process, driven line by
// line through pipes (spawned directly, with no shell in between).
class HeadlessChild {
 public:
  explicit HeadlessChild(const std::filesystem::path& program);
  ~HeadlessChild();
  HeadlessChild(const HeadlessChild&) = delete;
  HeadlessChild& operator=(const HeadlessChild&) = delete;

  void send(const std::string& line);
  // The next line the child answers, without its end; empty at end of output.
  std::string readLine();
  // Sends `line` and reads answers until one starts with `prefix`.
  std::string sendAndAwait(const std::string& line, const std::string& prefix);
  ResidentMemory memory() const;
  // Sends quit and waits; the child's exit status.
  int finish();

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
};

}  // namespace rs::bench
