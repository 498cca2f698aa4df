#include "platform/sdl/script_replay.h"

#include <charconv>
#include <istream>
#include <sstream>

#include "platform/printable_text.h"

namespace rs {

namespace {

constexpr long kMaxTicksPerLine = 1000000;

template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

bool isHeadlessOnly(const std::string& command) {
  for (const char* known : {"state", "log", "adcalls", "opened", "ad", "help"}) {
    if (command == known) return true;
  }
  return false;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

ScriptReplay::ScriptReplay(std::istream& in, const std::string& source, std::vector<std::string>& problems) {
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    auto words = wordsOf(line);
    if (words.empty()) continue;
    auto bad = [&](const std::string& why) {
      problems.push_back(source + ":" + std::to_string(lineNumber) + ": " + why);
    };
    Step step;
    if (words[0] == "tick") {
      step.ticks = 1;
      if (words.size() > 2 || (words.size() == 2 && (!parseNumber(words[1], step.ticks) || step.ticks < 0 ||
                                                      step.ticks > kMaxTicksPerLine))) {
        bad("tick takes a number of ticks from 0 to " + std::to_string(kMaxTicksPerLine));
        continue;
      }
      if (step.ticks == 0) continue;
    } else if (words[0] == "press") {
      if (words.size() != 2) {
        bad("press takes one instance name");
        continue;
      }
      step.kind = Step::Kind::Press;
      step.name = words[1];
    } else if (words[0] == "tap") {
      if (words.size() != 3 || !parseNumber(words[1], step.x) || !parseNumber(words[2], step.y)) {
        bad("tap takes two stage coordinates X Y");
        continue;
      }
      step.kind = Step::Kind::Tap;
    } else if (words[0] == "quit") {
      break;
    } else if (isHeadlessOnly(words[0])) {
      continue;  // a query or ad control of the headless driver: nothing to replay
    } else {
      bad("unknown command " + printableText(words[0]));
      continue;
    }
    steps_.push_back(step);
  }
}

void ScriptReplay::consumeTick() {
  if (steps_.empty() || steps_.front().kind != Step::Kind::Tick) return;
  if (--steps_.front().ticks <= 0) steps_.pop_front();
}

}  // namespace rs
