#include "frontends/headless/headless_driver.h"

#include <iostream>

#include "platform/clip.h"
#include "frontends/headless/display_tree_state.h"
#include "frontends/headless/recording_ad_service.h"
#include "host/on_off.h"
#include "host/script_command.h"
#include "host/script_line_reader.h"
#include "platform/printable_text.h"
#include "platform/stage.h"

namespace rs {

std::string headlessHelpText() {
  return "commands, one a line ('#' starts a comment):\n"
         "  tick [N]            run N ticks (default 1)\n"
         "  press NAME          press the topmost instance named NAME on display\n"
         "  tap X Y             press at stage coordinates, through hit testing\n"
         "  state               the display tree as one line of JSON\n"
         "  log                 debug log lines since the last 'log' (log: LINE)\n"
         "  adcalls             ad service calls since the last 'adcalls' (ad: CALL)\n"
         "  opened              web addresses opened since the last 'opened' (url: ADDRESS TARGET;\n"
         "                      refused: ADDRESS for one not handed on)\n"
         "  sounds              sounds started and not stopped, oldest first (sound: NAME)\n"
         "  ad fill on|off      whether interstitial requests load\n"
         "  ad refuse on|off    whether interstitial requests are refused\n"
         "  ad fail REASON      the pending interstitial request fails with REASON\n"
         "  ad dismiss          close the interstitial on screen\n"
         "  ad leave            leave the app through the interstitial on screen\n"
         "  ad banner fail REASON  the banner's next ad fails to load with REASON\n"
         "  ad banner dismiss   close the ad screen the banner opened\n"
         "  ad banner leave     leave the app through the banner's ad\n"
         "  help                this text\n"
         "  quit                stop (so does the end of input)\n"
         "ad events arrive in a later tick.\n";
}

HeadlessDriver::HeadlessDriver(const AppSetup& setup, std::ostream& out, std::ostream& err)
    : out_(out),
      diagnostics_(err),
      log_(err, setup.logFile, diagnostics_),
      host_(setup, sound_, browser_, log_, diagnostics_, [this](LocalAdNetwork& network) {
        auto recorder = std::make_unique<RecordingAdService>(network);
        recorder_ = recorder.get();
        return recorder;
      }) {}

HeadlessDriver::~HeadlessDriver() = default;

bool HeadlessDriver::start() { return host_.start(); }

bool HeadlessDriver::run(std::istream& in) {
  ScriptLineReader lines(in);
  std::string line;
  for (bool tooLong = false; lines.next(line, tooLong);) {
    if (tooLong) error(lines.tooLongProblem());
    bool goOn = tooLong || execute(line);
    out_.flush();
    if (!out_) return false;
    if (!goOn) break;
  }
  return true;
}

bool HeadlessDriver::execute(const std::string& line) {
  using Kind = ScriptCommand::Kind;
  const ScriptCommand command = ScriptCommand::parse(line);
  switch (command.kind) {
    case Kind::Blank: break;
    case Kind::Invalid: error(command.problem); break;
    case Kind::Tick: tick(command.ticks); break;
    case Kind::Press: press(command.name); break;
    case Kind::Tap: tap(command.x, command.y); break;
    case Kind::State: state(); break;
    case Kind::Log: log(); break;
    case Kind::AdCalls: adCalls(); break;
    case Kind::Opened: opened(); break;
    case Kind::Sounds: sounds(); break;
    case Kind::Ad: ad(command.words); break;
    case Kind::Help: out_ << headlessHelpText(); break;
    case Kind::Quit: return false;
  }
  return true;
}

void HeadlessDriver::tick(long count) {
  for (long i = 0; i < count; ++i) host_.stage().tick();
}

void HeadlessDriver::press(const std::string& name) {
  auto target = host_.stage().findTopmost(name);
  if (!target) {
    error("no instance " + printableText(name));
    return;
  }
  host_.stage().press(*target);
}

void HeadlessDriver::tap(double x, double y) {
  host_.stage().pointerDown({x, y});
  host_.stage().pointerUp({x, y});
}

void HeadlessDriver::state() {
  Clip* root = host_.stage().root();
  out_ << (root ? describeDisplayTree(*root).dump() : std::string("null")) << '\n';
}

void HeadlessDriver::dropped(std::size_t count, const std::string& what) {
  if (count > 0) out_ << "dropped: " << count << ' ' << what << '\n';
}

void HeadlessDriver::log() {
  const auto taken = log_.take();
  dropped(taken.dropped, "older log lines, not asked for in time");
  for (const auto& line : taken.items) out_ << "log: " << line << '\n';
}

void HeadlessDriver::adCalls() {
  const auto taken = recorder_->take();
  dropped(taken.dropped, "older ad calls, not asked for in time");
  for (const auto& call : taken.items) out_ << "ad: " << printableText(call, kMaxEchoedLine) << '\n';
}

void HeadlessDriver::opened() {
  const auto taken = browser_.take();
  dropped(taken.dropped, "older addresses, not asked for in time");
  for (const auto& opening : taken.items) {
    if (opening.refused) out_ << "refused: " << printableText(opening.address, kMaxEchoedPath) << '\n';
    else out_ << "url: " << opening.address << ' ' << opening.target << '\n';
  }
}

void HeadlessDriver::sounds() {
  dropped(sound_.droppedVoices(), "older sounds, never stopped, no longer listed");
  for (const auto& name : sound_.unstopped()) out_ << "sound: " << printableText(name) << '\n';
}

void HeadlessDriver::ad(const Words& words) {
  LocalAdNetwork& network = host_.ads();
  const std::string what = words.size() > 1 ? words[1] : "";
  bool on = false;
  if ((what == "fill" || what == "refuse") && words.size() == 3 && readOnOff(words[2], on)) {
    if (what == "fill") network.setFill(on);
    else network.setRefuse(on);
  } else if (what == "fail" && words.size() >= 3) {
    if (!network.requestPending()) return error("no ad request is pending");
    network.failPending(joinWords(words, 2));
  } else if ((what == "dismiss" || what == "leave") && words.size() == 2) {
    if (!network.interstitialShowing()) return error("no ad screen is showing");
    if (what == "dismiss") network.dismissInterstitial();
    else network.leaveThroughInterstitial();
  } else if (what == "banner") {
    banner(words);
  } else {
    error("ad takes: fill on|off, refuse on|off, fail REASON, dismiss, leave, banner fail REASON|dismiss|leave");
  }
}

void HeadlessDriver::banner(const Words& words) {
  LocalAdNetwork& network = host_.ads();
  const std::string what = words.size() > 2 ? words[2] : "";
  const bool known =
      (what == "fail" && words.size() >= 4) || ((what == "dismiss" || what == "leave") && words.size() == 3);
  if (!known) return error("ad banner takes: fail REASON, dismiss, leave");
  if (!network.bannerShown()) return error("no banner is showing");
  if (what == "fail") network.failBanner(joinWords(words, 3));
  else if (what == "dismiss") network.dismissBannerScreen();
  else network.leaveThroughBanner();
}

void HeadlessDriver::error(const std::string& message) { out_ << "error: " << message << '\n'; }

int runHeadless(const AppSetup& setup, std::istream& in, std::ostream& out, std::ostream& err) {
  HeadlessDriver driver(setup, out, err);
  if (!driver.start()) {
    out.flush();
    return 1;
  }
  if (!driver.run(in) || !out.flush()) {
    err << "rhythmsteps: the answers cannot be written to the output; stopping\n" << std::flush;
    return 1;
  }
  return 0;
}

int runHeadless(const AppSetup& setup, std::istream& in, std::ostream& out) {
  return runHeadless(setup, in, out, std::cerr);
}

}  // namespace rs
