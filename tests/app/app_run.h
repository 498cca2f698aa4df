#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rs::test {

// What one run of the app's executable did.
struct AppRunResult {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  bool timedOut = false;
  std::string out;
  std::string err;
  double seconds = 0;     // wall time
  double cpuSeconds = 0;  // user and system time
  double peakMiB = 0;     // peak resident memory
};

// One run of the executable, its standard input fed from `input`, with the
// environment given (a null value unsets a variable).
struct AppRun {
  std::filesystem::path executable;
  std::vector<std::string> arguments;
  std::map<std::string, std::optional<std::string>> environment;
  std::string input;
  std::optional<std::filesystem::path> outputFile;  // standard output there instead of captured
  std::optional<std::filesystem::path> workingDirectory;
  double timeoutSeconds = 30;
  std::optional<unsigned> userId;  // run as this user (and its group of the same number)
  bool outputReaderGone = false;   // standard output a pipe whose reader has gone
  bool errorReaderGone = false;    // the same for standard error
  struct Signal {
    int number;
    double afterSeconds;
  };
  std::optional<Signal> signal;  // sent once, that long after the start

  AppRunResult run() const;
};

// `name` under the scratch folder, apart for each test process, so that a
// test run again while another run of it goes on leaves that run's files be.
std::filesystem::path scratchFolder(const std::string& name);

// The app's executable in a folder of its own, with the movies this build
// made, so that a test can put other files in their place.
class AppFolder {
 public:
  explicit AppFolder(const std::string& name);
  ~AppFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path executable() const { return path_ / "rhythmsteps"; }
  std::filesystem::path movie(const std::string& name) const { return path_ / "movies" / name; }

 private:
  std::filesystem::path path_;
};

// A headless run of the folder's executable with `script` on its input.
AppRun headless(const AppFolder& folder, const std::string& script);

// The peak memory allowed a run whose app takes under `releaseMiB` in a
// release build: the sanitizers' shadow and quarantine add their own.
double memoryBound(double releaseMiB);

// How often `part` occurs in `text`.
int occurrences(const std::string& text, const std::string& part);

}  // namespace rs::test
