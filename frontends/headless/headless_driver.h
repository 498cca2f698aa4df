#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "frontends/headless/headless_browser.h"
#include "frontends/headless/headless_debug_log.h"
#include "frontends/headless/headless_sound_mixer.h"
#include "host/app_host.h"
#include "host/app_setup.h"
#include "host/stream_diagnostics.h"

namespace rs {

class RecordingAdService;

// Runs the app with no window, reading one command a line from `in` and
// answering on `out` (see the driver's help text). Problems with the app's
// input go to `err`. Returns the exit status.
int runHeadless(const AppSetup& setup, std::istream& in, std::ostream& out);
int runHeadless(const AppSetup& setup, std::istream& in, std::ostream& out, std::ostream& err);

// The commands the driver understands, one per line.
std::string headlessHelpText();

// The scripted driver: one Stage on the local ad network, with a recording
// front before it, and a browser, sound mixer and debug log that only record.
class HeadlessDriver {
 public:
  HeadlessDriver(const AppSetup& setup, std::ostream& out, std::ostream& err);
  ~HeadlessDriver();

  // Shows the launcher movie; false when it cannot be read.
  bool start();
  // Runs every command of `in` up to `quit` or the end of input; false,
  // stopping there, when an answer cannot be written.
  bool run(std::istream& in);
  // Runs one line; false when it was `quit`.
  bool execute(const std::string& line);

  AppHost& host() { return host_; }

 private:
  using Words = std::vector<std::string>;
  void tick(long count);
  void press(const std::string& name);
  void tap(double x, double y);
  void state();
  void log();
  void adCalls();
  void opened();
  void sounds();
  void ad(const Words& words);
  void banner(const Words& words);
  void error(const std::string& message);
  // Says that `count` older items of a list went before they were shown.
  void dropped(std::size_t count, const std::string& what);

  std::ostream& out_;
  HeadlessSoundMixer sound_;
  HeadlessBrowser browser_;
  StreamDiagnostics diagnostics_;
  HeadlessDebugLog log_;
  RecordingAdService* recorder_ = nullptr;  // owned by host_
  AppHost host_;
};

}  // namespace rs
