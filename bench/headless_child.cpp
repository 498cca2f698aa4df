#include "bench/headless_child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace rs::bench {

namespace {

void check(int result, const char* what) {
  if (result != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

double kibToMib(const std::string& line) { return std::stod(line.substr(line.find(':') + 1)) / 1024.0; }

}  // namespace

HeadlessChild::HeadlessChild(const std::filesystem::path& program) {
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string path = program.string();
  std::string headless = "--headless";
  char* argv[] = {path.data(), headless.data(), nullptr};
  int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  check(spawned, path.c_str());
}

HeadlessChild::~HeadlessChild() {
  if (pid_ > 0) finish();
}

void HeadlessChild::send(const std::string& line) {
  std::string text = line + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = write(toChild_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the child stopped reading");
    written += static_cast<std::size_t>(n);
  }
}

std::string HeadlessChild::readLine() {
  for (;;) {
    auto end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    std::array<char, 65536> buffer{};
    ssize_t n = read(fromChild_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::exchange(pending_, std::string());
    pending_.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

std::string HeadlessChild::sendAndAwait(const std::string& line, const std::string& prefix) {
  send(line);
  for (;;) {
    std::string answer = readLine();
    if (answer.starts_with(prefix)) return answer;
    if (answer.empty() && pending_.empty()) throw std::runtime_error("the child ended before answering " + line);
  }
}

ResidentMemory HeadlessChild::memory() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  ResidentMemory memory;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) memory.current = kibToMib(line);
    if (line.starts_with("VmHWM:")) memory.peak = kibToMib(line);
  }
  return memory;
}

int HeadlessChild::finish() {
  if (pid_ <= 0) return -1;
  if (toChild_ >= 0) {
    ssize_t ignored = write(toChild_, "quit\n", 5);
    (void)ignored;
    close(toChild_);
    toChild_ = -1;
  }
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  close(fromChild_);
  fromChild_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace rs::bench
