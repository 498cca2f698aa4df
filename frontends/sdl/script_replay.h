#pragma once

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

namespace rs {

// The presses of a headless script, replayed in a window: `press NAME`,
// `tap X Y` and `tick N` lines, read as the headless driver reads them; its
// other commands are passed over, and a line that cannot be read is reported
// with the driver's message and skipped.
class ScriptReplay {
 public:
  struct Step {
    enum class Kind { Tick, Press, Tap };
    Kind kind = Kind::Tick;
    long ticks = 0;
    std::string name;
    double x = 0, y = 0;
  };

  ScriptReplay() = default;
  // Reads every line of `in`; `problems` gets one message per bad line.
  ScriptReplay(std::istream& in, const std::string& source, std::vector<std::string>& problems);

  bool done() const { return steps_.empty(); }
  const Step& next() const { return steps_.front(); }
  // Takes one tick off a tick step; other steps are taken whole.
  void consumeTick();
  void pop() { steps_.pop_front(); }

 private:
  std::deque<Step> steps_;
};

}  // namespace rs
