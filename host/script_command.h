#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rs {

// One line of a script, read the same way by the headless driver, which runs
// every command, and by the window, which replays the ticks and presses and
// passes over the rest. '#' starts a comment; words are separated by blanks.
struct ScriptCommand {
  enum class Kind {
    Blank,    // nothing but blanks or a comment
    Invalid,  // `problem` says why
    Tick,
    Press,
    Tap,
    State,
    Log,
    AdCalls,
    Opened,
    Sounds,
    Ad,  // an ad control: the driver reads `words` after "ad"
    Help,
    Quit,
  };
  static constexpr long kMaxTicks = 1000000;
  static constexpr double kMaxCoordinate = 1000000;

  static ScriptCommand parse(const std::string& line);

  Kind kind = Kind::Blank;
  std::vector<std::string> words;  // the line's words, the command first
  long ticks = 0;                  // Tick: 0..kMaxTicks
  std::string name;                // Press: the instance name
  double x = 0;                    // Tap: stage coordinates
  double y = 0;
  std::string problem;  // Invalid: the message, outside text made printable
};

// The words from `first` on, one blank between each.
std::string joinWords(const std::vector<std::string>& words, std::size_t first = 0);

}  // namespace rs
