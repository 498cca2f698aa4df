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
  bool operator==(const Meter&) const = default;
};

struct Note {
  int value = 4;           // written value: 1 whole, 2 half, 4 quarter, 8 eighth, 16 sixteenth
  int dots = 0;            // 0 or 1
  bool rest = false;
  bool tieToNext = false;  // tied to the following note
  int tuplet = 0;          // 0, or 3 for a triplet member
  int units() const;       // sounding length in kWhole units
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

// Parses one bar. Tokens are separated by blanks:
//   w h q e s      whole, half, quarter, eighth, sixteenth note
//   a trailing '.' dots it, a trailing 'r' makes it a rest ("qr", "q.r"),
//   a trailing '~' ties it to the next note ("h~"),
//   "3[e e e]"     a triplet group.
// Throws RhythmError when the bar does not fill its meter exactly.
Bar parseBar(std::string_view text, Meter meter);

// Sounding onsets (start of each note that is not a rest or tied from the
// previous one), in kWhole units from the bar's start.
std::vector<int> onsets(const Bar& bar);

// The four counts a lesson's answer steps mark, as [start, end) in kWhole
// units: the four beats of 4/4, "1 & 2 &" of 2/4, the three beats and the
// next downbeat's upbeat half of 3/4... as chosen in rhythm.cpp.
struct Span {
  int start = 0;
  int end = 0;
};
std::vector<Span> answerStepSpans(const Bar& bar);

}  // namespace rs::music
