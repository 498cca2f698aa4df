#include "host/script_command.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/printable_text.h"

namespace rs {

namespace {

using Kind = ScriptCommand::Kind;

struct NamedKind {
  const char* command;
  Kind kind;
};

// The commands that take no words after their name; with words they are
// unknown commands.
constexpr NamedKind kReports[] = {
    {"state", Kind::State},   {"log", Kind::Log},   {"adcalls", Kind::AdCalls}, {"opened", Kind::Opened},
    {"sounds", Kind::Sounds}, {"help", Kind::Help}, {"quit", Kind::Quit},
};

const Kind* reportNamed(const std::string& name) {
  for (const NamedKind& report : kReports) {
    if (name == report.command) return &report.kind;
  }
  return nullptr;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

// A stage coordinate: a finite number not so far off the stage that turning
// it into window pixels could overflow ("nan", "inf" and "1e300" are not).
bool parseCoordinate(const std::string& text, double& value) {
  return parseNumber(text, value) && std::isfinite(value) && std::fabs(value) <= ScriptCommand::kMaxCoordinate;
}

void invalid(ScriptCommand& command, std::string problem) {
  command.kind = Kind::Invalid;
  command.problem = std::move(problem);
}

void readTick(ScriptCommand& command) {
  const auto& words = command.words;
  command.ticks = 1;
  if (words.size() > 2 || (words.size() == 2 && (!parseNumber(words[1], command.ticks) || command.ticks < 0 ||
                                                 command.ticks > ScriptCommand::kMaxTicks))) {
    invalid(command, "tick takes a number of ticks from 0 to " + std::to_string(ScriptCommand::kMaxTicks));
  }
}

void readPress(ScriptCommand& command) {
  if (command.words.size() != 2) return invalid(command, "press takes one instance name");
  command.name = command.words[1];
}

void readTap(ScriptCommand& command) {
  const auto& words = command.words;
  if (words.size() != 3 || !parseCoordinate(words[1], command.x) || !parseCoordinate(words[2], command.y)) {
    invalid(command, "tap takes two stage coordinates X Y, each a number from -1000000 to 1000000");
  }
}

}  // namespace

ScriptCommand ScriptCommand::parse(const std::string& line) {
  ScriptCommand command;
  command.words = wordsOf(line);
  if (command.words.empty()) return command;
  const std::string& name = command.words[0];
  if (name == "tick") {
    command.kind = Kind::Tick;
    readTick(command);
  } else if (name == "press") {
    command.kind = Kind::Press;
    readPress(command);
  } else if (name == "tap") {
    command.kind = Kind::Tap;
    readTap(command);
  } else if (name == "ad") {
    command.kind = Kind::Ad;
  } else if (const Kind* report = reportNamed(name); report && command.words.size() == 1) {
    command.kind = *report;
  } else {
    invalid(command, "unknown command " + printableText(joinWords(command.words)));
  }
  return command;
}

std::string joinWords(const std::vector<std::string>& words, std::size_t first) {
  std::string joined;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!joined.empty()) joined += ' ';
    joined += words[i];
  }
  return joined;
}

}  // namespace rs
