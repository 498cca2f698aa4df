#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "display_tree.h"
#include "platform/class_registry.h"
#include "host/app_setup.h"

namespace rs {
class HeadlessDriver;
}

namespace rs::e2e {

// Thrown by the walking helpers when the app does not do what a step needs;
// the test that ran the step fails with the message.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole app on the real movies of the build tree, driven in-process
// through the headless driver one command at a time. Every command sent and
// every line answered is kept, so a run can be saved as a script and played
// again through the driver's script input.
class AppSession {
 public:
  explicit AppSession(AdNetworkSettings ads = {});
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // The folder holding movies/launcher.json and movies/course.json.
  static std::filesystem::path appFolder();
  // A setup with the app's real clip classes and `ads`.
  static AppSetup makeSetup(const ClassRegistry& classes, AdNetworkSettings ads);

  bool started() const { return started_; }

  // Sends one command line; returns the lines it answered.
  std::vector<std::string> send(const std::string& line);
  // Like send, failing the step when the driver answers with an error.
  void command(const std::string& line);

  void tick(int count = 1);
  void press(const std::string& name);
  // The display tree; asked of the driver only when a command that can
  // change it was sent since the last time.
  DisplayTree state();
  // The answers of `log`, `adcalls` and `opened` without their prefixes.
  std::vector<std::string> log();
  std::vector<std::string> adCalls();
  std::vector<std::string> opened();
  // The answer of `sounds`: what has been started and not stopped.
  std::vector<std::string> sounds();

  // What went to the driver's error stream other than copies of debug log lines.
  std::vector<std::string> problems() const;

  const std::vector<std::string>& transcript() const { return transcript_; }
  const std::string& output() const { return output_; }
  const AdNetworkSettings& ads() const { return setup_.ads; }
  // Plays the commands sent so far as one script through the driver, in a
  // new app; what it answered.
  std::string replay() const;
  // Writes the commands sent so far as a script file.
  void saveTranscript(const std::filesystem::path& file) const;

 private:
  std::vector<std::string> prefixed(const std::string& command, const std::string& prefix);

  ClassRegistry classes_;
  AppSetup setup_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<HeadlessDriver> driver_;
  bool started_ = false;
  std::optional<DisplayTree> lastState_;
  std::vector<std::string> transcript_;
  std::string output_;
};

// Splits text into its lines, without the line ends.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace rs::e2e
