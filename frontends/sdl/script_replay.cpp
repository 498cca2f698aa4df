/*
 * Reads the whole script up front into a queue of steps. A bad line is noted in `problems` and
 * skipped, so the rest still replays. A run of ticks is one step with a count, which consumeTick
 * wears down.
 */
#include "frontends/sdl/script_replay.h"

#include <istream>

#include "host/script_command.h"
#include "host/script_line_reader.h"
#include "platform/printable_text.h"

namespace rs {

ScriptReplay::ScriptReplay(std::istream& in, const std::string& source, std::vector<std::string>& problems) {
  using Kind = ScriptCommand::Kind;
  const std::string shownSource = printableText(source, kMaxEchoedPath);
  ScriptLineReader lines(in);
  std::string line;
  for (bool tooLong = false; lines.next(line, tooLong);) {
    if (tooLong) {
      problems.push_back(shownSource + ": " + lines.tooLongProblem());
      continue;
    }
    const ScriptCommand command = ScriptCommand::parse(line);
    Step step;
    switch (command.kind) {
      case Kind::Invalid:
        problems.push_back(shownSource + ":" + std::to_string(lines.lineNumber()) + ": " + command.problem);
        continue;
      case Kind::Tick:
        // A queued count of zero would still use up one real tick before consumeTick dropped it.
        if (command.ticks == 0) continue;
        step.ticks = command.ticks;
        break;
      case Kind::Press:
        step.kind = Step::Kind::Press;
        step.name = command.name;
        break;
      case Kind::Tap:
        step.kind = Step::Kind::Tap;
        step.x = command.x;
        step.y = command.y;
        break;
      // Lines after a quit are not read, so their mistakes go unreported.
      case Kind::Quit: return;
      default: continue;  // blank, or a query or ad control of the headless driver: nothing to replay
    }
    steps_.push_back(step);
  }
}

void ScriptReplay::consumeTick() {
  if (steps_.empty() || steps_.front().kind != Step::Kind::Tick) return;
  // A count of 3 stays at the front for two calls and leaves on the third, letting the next step
  // through.
  if (--steps_.front().ticks <= 0) steps_.pop_front();
}

}  // namespace rs
