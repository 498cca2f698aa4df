#include "tests/app/app_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rs::test {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> environmentFor(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    std::string text(*entry);
    if (!changes.count(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The app's own leak check, in a sanitizer build, leaves out what the X11,
// D-Bus and SDL libraries keep for good, however this program was started.
std::map<std::string, std::optional<std::string>> withLeakList(
    std::map<std::string, std::optional<std::string>> changes) {
  if (changes.count("LSAN_OPTIONS")) return changes;
  const std::string options = std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "";
  if (options.find("suppressions=") == std::string::npos) {
    changes["LSAN_OPTIONS"] = options + (options.empty() ? "" : ":") + "suppressions=" RS_LEAK_SUPPRESSIONS;
  }
  return changes;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (auto& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

[[noreturn]] void startChild(const AppRun& run, int inRead, int outWrite, int errWrite) {
  ::dup2(inRead, 0);
  if (run.outputFile) {
    const int file = ::open(run.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) std::_Exit(126);
    ::dup2(file, 1);
  } else {
    ::dup2(outWrite, 1);
  }
  ::dup2(errWrite, 2);
  // As a shell starts a program, whatever this process ignores.
  ::signal(SIGPIPE, SIG_DFL);
  if (run.userId && (::setgroups(0, nullptr) != 0 || ::setgid(*run.userId) != 0 || ::setuid(*run.userId) != 0)) {
    std::_Exit(126);
  }
  if (run.workingDirectory && ::chdir(run.workingDirectory->c_str()) != 0) std::_Exit(126);
  std::vector<std::string> args{run.executable.string()};
  args.insert(args.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> env = environmentFor(withLeakList(run.environment));
  auto argv = pointers(args);
  auto envp = pointers(env);
  ::execve(argv[0], argv.data(), envp.data());
  std::_Exit(127);
}

}  // namespace

AppRunResult AppRun::run() const {
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) startChild(*this, in[0], out[1], err[1]);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  for (auto [gone, stream] : {std::pair{outputReaderGone, &out[0]}, std::pair{errorReaderGone, &err[0]}}) {
    if (!gone) continue;
    ::close(*stream);
    *stream = -1;
  }
  // The input is small enough for the pipe; a child that stops reading
  // early does not stop the run.
  if (!input.empty()) {
    const ssize_t written = ::write(in[1], input.data(), input.size());
    (void)written;
  }
  ::close(in[1]);

  AppRunResult result;
  const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
  pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  int open = (out[0] >= 0) + (err[0] >= 0);
  bool signalled = !signal;
  const auto signalAt = start + std::chrono::duration<double>(signal ? signal->afterSeconds : 0);
  while (open > 0) {
    const auto now = std::chrono::steady_clock::now();
    if (!signalled && now >= signalAt) {
      ::kill(child, signal->number);
      signalled = true;
    }
    const auto until = signalled ? deadline : std::min(deadline, signalAt);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
    if (now >= deadline) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    if (::poll(streams, 2, static_cast<int>(std::max<long>(1, left.count()))) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      const ssize_t got = ::read(streams[i].fd, buffer, sizeof(buffer));
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        ::close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& stream : streams) {
    if (stream.fd >= 0) ::close(stream.fd);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  auto secondsOf = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  result.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

fs::path scratchFolder(const std::string& name) {
  return fs::path(RS_APP_SCRATCH) / (name + "-" + std::to_string(::getpid()));
}

AppFolder::AppFolder(const std::string& name) : path_(scratchFolder(name)) {
  fs::remove_all(path_);
  fs::create_directories(path_ / "movies");
  // A hard link: the app finds its movies beside the file it was started as.
  fs::create_hard_link(RS_APP_EXECUTABLE, executable());
  const fs::path built = fs::path(RS_APP_EXECUTABLE).parent_path() / "movies";
  fs::copy(built / "launcher.json", movie("launcher.json"));
  fs::copy(built / "launcher", movie("launcher"), fs::copy_options::recursive);
}

AppFolder::~AppFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

AppRun headless(const AppFolder& folder, const std::string& script) {
  AppRun run;
  run.executable = folder.executable();
  run.arguments = {"--headless"};
  run.input = script;
  return run;
}

double memoryBound(double releaseMiB) {
#ifdef RS_SANITIZED
  return releaseMiB * 2 + 150;
#else
  return releaseMiB;
#endif
}

int occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

}  // namespace rs::test
