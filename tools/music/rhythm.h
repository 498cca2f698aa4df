#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rs::music {

// Durations are counted in units of 1/192 of a whole note, so that
// sixteenths (12), triplet eighths (16), dots and ties are all whole numbers.
constexpr int kWhole = 192;

struct Meter {
  int beats = 4;     // upper number
  int beatUnit = 4;  // lower number: 2, 4 or 8
  int barUnits() const { return beats * kWhole / beatUnit; }
  int beatUnits() const { return kWhole / beatUnit; }
  // Length of the groups that beams join: a quarter in simple meters,
  // a dotted quarter in 6/8.
  int beamGroupUnits() const { return beatUnit == 8 ? 3 * kWhole / 8 : kWhole / 4; }
  bool operator==(const Meter&) const = default;
};

struct Note {
  int value = 4;  // written value: 1 whole, 2 half, 4 quarter, 8 eighth, 16 sixteenth
  int dots = 0;   // 0 or 1
  bool rest = false;
  bool tieToNext = false;    // tied to the following note
  int tuplet = 0;            // 0, or 3 for a triplet member
  bool tupletStart = false;  // first member of its triplet group
  int units() const;         // sounding length in kWhole units
};

struct Bar {
  Meter meter;
  std::vector<Note> notes;
};

class RhythmError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a meter "4/4", "3/4", "2/4" or "6/8".
Meter parseMeter(std::string_view text);

// "4/4", "6/8": the meter as it is written.
std::string meterText(const Meter& meter);

// Parses one bar. Tokens are separated by blanks:
//   w h q e s      whole, half, quarter, eighth, sixteenth note
//   a trailing '.' dots it, a trailing 'r' makes it a rest ("qr", "q.r"),
//   a trailing '~' ties it to the next note ("h~"),
//   "3[e e e]"     a triplet group (its members must add up to three of one
//                  plain value: "3[e e e]", "3[q e]", "3[s s s]").
// Throws RhythmError when a token is unknown, a triplet is not closed or not
// whole, a tie leads nowhere or into a rest, or the bar does not fill its
// meter exactly.
Bar parseBar(std::string_view text, Meter meter);

// Parses tokens in the same syntax without a meter (a legend's note values:
// "q", "qr", "e e", "3[e e e]").
std::vector<Note> parseNotes(std::string_view text);

// Sounding onsets (start of each note that is not a rest or tied from the
// previous one), in kWhole units from the bar's start.
std::vector<int> onsets(const Bar& bar);

// Start of every note and rest, in kWhole units from the bar's start.
std::vector<int> starts(const Bar& bar);

// The four moments a lesson's answer steps mark, as [start, end) in kWhole
// units, one rule per meter whatever the bar holds: a whole beat, or a
// single count where the meter has fewer than four beats.
//   4/4  the four beats                          1 | 2 | 3 | 4
//   3/4  count 1, its "&", beats 2 and 3         1 | & | 2 | 3
//   2/4  each beat and its "&"                   1 | & | 2 | &
//   6/8  the first two eighths of each beat      1 | 2 | 4 | 5
// Throws RhythmError where the rhythm leaves a marked "&" uncounted: inside
// a triplet (3/4 "3[e e e] q q"; 2/4 "q 3[e e e]").
constexpr std::size_t kAnswerSteps = 4;
struct Span {
  int start = 0;
  int end = 0;
  bool operator==(const Span&) const = default;
};
std::vector<Span> answerStepSpans(const Bar& bar);
// The starts of those spans; throws as answerStepSpans does.
std::vector<int> countedMoments(const Bar& bar);
// Whether answerStepSpans gives the bar its four steps.
bool hasAnswerSteps(const Bar& bar);

// Whether the bar's rests are spelled as standard notation spells them; the
// first rule a 4/4 bar breaks, or "" when it keeps them all:
//   an empty bar is one whole rest, and a whole rest is only that;
//   beats 1-2 or 3-4 left empty take one half rest, not two quarter rests;
//   no rest crosses the middle of the bar (beat 3).
std::string restSpellingProblem(const Bar& bar);

// The first tie that lands inside a beat (a dotted quarter in 6/8) instead
// of across one, or "" when every tie leads onto a beat: 4/4 "e e~ e e h"
// keeps the rule, "q e~ e h" (a quarter written the long way) breaks it.
std::string tieProblem(const Bar& bar);

}  // namespace rs::music
