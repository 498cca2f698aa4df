#include "platform/headless/headless_driver.h"

#include <charconv>
#include <iostream>
#include <sstream>

#include "platform/clip.h"
#include "platform/headless/display_tree_state.h"
#include "platform/headless/recording_ad_service.h"
#include "platform/printable_text.h"
#include "platform/stage.h"

namespace rs {

namespace {

constexpr long kMaxTicksPerCommand = 1000000;

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string withoutComment(const std::string& line) {
  auto hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

bool parseOnOff(const std::string& text, bool& value) {
  if (text == "on") return value = true, true;
  if (text == "off") return value = false, true;
  return false;
}

std::string joinFrom(const std::vector<std::string>& words, std::size_t first) {
  std::string joined;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!joined.empty()) joined += ' ';
    joined += words[i];
  }
  return joined;
}

}  // namespace

std::string headlessHelpText() {
  return "commands, one a line ('#' starts a comment):\n"
         "  tick [N]            run N ticks (default 1)\n"
         "  press NAME          press the topmost instance named NAME on display\n"
         "  tap X Y             press at stage coordinates, through hit testing\n"
         "  state               the display tree as one line of JSON\n"
         "  log                 debug log lines since the last 'log' (log: LINE)\n"
         "  adcalls             ad service calls since the last 'adcalls' (ad: CALL)\n"
         "  opened              web addresses opened since the last 'opened' (url: ADDRESS)\n"
         "  sounds              sounds started and not stopped, oldest first (sound: NAME)\n"
         "  ad fill on|off      whether interstitial requests load\n"
         "  ad refuse on|off    whether interstitial requests are refused\n"
         "  ad fail REASON      the pending interstitial request fails with REASON\n"
         "  ad dismiss          close the interstitial on screen\n"
         "  ad leave            leave the app through the interstitial on screen\n"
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
  for (std::string line; std::getline(in, line);) {
    bool goOn = execute(line);
    out_.flush();
    if (!out_) return false;
    if (!goOn) break;
  }
  return true;
}

bool HeadlessDriver::execute(const std::string& line) {
  Words words = splitWords(withoutComment(line));
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "quit") return false;
  if (command == "tick") tick(words);
  else if (command == "press") press(words);
  else if (command == "tap") tap(words);
  else if (command == "state" && words.size() == 1) state();
  else if (command == "log" && words.size() == 1) log();
  else if (command == "adcalls" && words.size() == 1) adCalls();
  else if (command == "opened" && words.size() == 1) opened();
  else if (command == "sounds" && words.size() == 1) sounds();
  else if (command == "ad") ad(words);
  else if (command == "help") out_ << headlessHelpText();
  else error("unknown command " + printableText(joinFrom(words, 0)));
  return true;
}

void HeadlessDriver::tick(const Words& words) {
  long count = 1;
  if (words.size() > 2 || (words.size() == 2 && (!parseNumber(words[1], count) || count < 0 ||
                                                  count > kMaxTicksPerCommand))) {
    error("tick takes a number of ticks from 0 to " + std::to_string(kMaxTicksPerCommand));
    return;
  }
  for (long i = 0; i < count; ++i) host_.stage().tick();
}

void HeadlessDriver::press(const Words& words) {
  if (words.size() != 2) {
    error("press takes one instance name");
    return;
  }
  auto target = host_.stage().findTopmost(words[1]);
  if (!target) {
    error("no instance " + printableText(words[1]));
    return;
  }
  host_.stage().press(*target);
}

void HeadlessDriver::tap(const Words& words) {
  double x = 0;
  double y = 0;
  if (words.size() != 3 || !parseNumber(words[1], x) || !parseNumber(words[2], y)) {
    error("tap takes two stage coordinates X Y");
    return;
  }
  host_.stage().pointerDown({x, y});
  host_.stage().pointerUp({x, y});
}

void HeadlessDriver::state() {
  Clip* root = host_.stage().root();
  out_ << (root ? describeDisplayTree(*root).dump() : std::string("null")) << '\n';
}

void HeadlessDriver::log() {
  for (const auto& line : log_.take()) out_ << "log: " << line << '\n';
}

void HeadlessDriver::adCalls() {
  for (const auto& call : recorder_->take()) out_ << "ad: " << call << '\n';
}

void HeadlessDriver::opened() {
  for (const auto& address : browser_.take()) out_ << "url: " << address << '\n';
}

void HeadlessDriver::sounds() {
  for (const auto& name : sound_.unstopped()) out_ << "sound: " << name << '\n';
}

void HeadlessDriver::ad(const Words& words) {
  LocalAdNetwork& network = host_.ads();
  const std::string what = words.size() > 1 ? words[1] : "";
  bool on = false;
  if ((what == "fill" || what == "refuse") && words.size() == 3 && parseOnOff(words[2], on)) {
    if (what == "fill") network.setFill(on);
    else network.setRefuse(on);
  } else if (what == "fail" && words.size() >= 3) {
    if (!network.requestPending()) return error("no ad request is pending");
    network.failPending(joinFrom(words, 2));
  } else if ((what == "dismiss" || what == "leave") && words.size() == 2) {
    if (!network.interstitialShowing()) return error("no ad screen is showing");
    if (what == "dismiss") network.dismissInterstitial();
    else network.leaveThroughInterstitial();
  } else {
    error("ad takes: fill on|off, refuse on|off, fail REASON, dismiss, leave");
  }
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
