#include "tools/music/rhythm.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <numeric>

namespace rs::music {

int Note::units() const {
  int length = kWhole / value;
  if (dots == 1) length = length * 3 / 2;
  if (tuplet == 3) length = length * 2 / 3;
  return length;
}

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

int valueOf(char letter) {
  switch (letter) {
    case 'w': return 1;
    case 'h': return 2;
    case 'q': return 4;
    case 'e': return 8;
    case 's': return 16;
    default: return 0;
  }
}

// One token without blanks or brackets: a letter, then '.', 'r', '~' in that order.
Note parseToken(std::string_view token) {
  if (token.empty() || valueOf(token[0]) == 0) {
    throw RhythmError("unknown note value " + quoted(token) + " (expected w, h, q, e or s)");
  }
  Note note;
  note.value = valueOf(token[0]);
  std::size_t at = 1;
  if (at < token.size() && token[at] == '.') {
    note.dots = 1;
    ++at;
  }
  if (at < token.size() && token[at] == 'r') {
    note.rest = true;
    ++at;
  }
  if (at < token.size() && token[at] == '~') {
    note.tieToNext = true;
    ++at;
  }
  if (at != token.size()) throw RhythmError("unknown token " + quoted(token));
  if (note.dots == 1 && note.value == 16) throw RhythmError("dotted sixteenths are not supported: " + quoted(token));
  if (note.rest && note.tieToNext) throw RhythmError("a rest cannot be tied: " + quoted(token));
  return note;
}

// A triplet's members must add up to three of one plain value.
void checkTriplet(const std::vector<Note>& members, std::string_view text) {
  int plain = 0;
  for (const Note& note : members) plain += note.units() * 3 / 2;
  bool whole = plain % 3 == 0 && members.size() >= 2;
  if (whole) {
    int third = plain / 3;
    whole = third > 0 && kWhole % third == 0 && std::has_single_bit(static_cast<unsigned>(kWhole / third));
  }
  if (!whole) throw RhythmError("triplet " + quoted(text) + " does not add up to three equal values");
}

class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  std::vector<Note> readAll() {
    std::vector<Note> notes;
    while (skipBlanks()) {
      if (startsTriplet()) {
        readTriplet(notes);
      } else {
        notes.push_back(parseToken(readWord()));
      }
    }
    checkTies(notes);
    return notes;
  }

 private:
  bool skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    return at_ < text_.size();
  }

  bool startsTriplet() const { return text_.substr(at_, 2) == "3["; }

  std::string_view readWord() {
    std::size_t begin = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) && text_[at_] != '[' &&
           text_[at_] != ']') {
      ++at_;
    }
    if (at_ == begin) {
      std::size_t end = text_.find_first_of(" \t\n", at_);
      std::string_view bad = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
      throw RhythmError(text_[at_] == ']' ? "']' without a triplet in " + quoted(text_)
                                          : "unknown token " + quoted(bad));
    }
    return text_.substr(begin, at_ - begin);
  }

  void readTriplet(std::vector<Note>& notes) {
    std::size_t open = at_;
    at_ += 2;
    std::vector<Note> members;
    while (true) {
      if (!skipBlanks()) throw RhythmError("triplet not closed with ']' in " + quoted(text_));
      if (text_[at_] == ']') {
        ++at_;
        break;
      }
      if (startsTriplet()) throw RhythmError("nested triplet in " + quoted(text_));
      Note note = parseToken(readWord());
      note.tuplet = 3;
      members.push_back(note);
    }
    checkTriplet(members, text_.substr(open, at_ - open));
    members.front().tupletStart = true;
    notes.insert(notes.end(), members.begin(), members.end());
  }

  void checkTies(const std::vector<Note>& notes) const {
    for (std::size_t i = 0; i < notes.size(); ++i) {
      if (!notes[i].tieToNext) continue;
      if (i + 1 == notes.size()) throw RhythmError("tie at the end of " + quoted(text_) + " leads nowhere");
      if (notes[i + 1].rest) throw RhythmError("tie into a rest in " + quoted(text_));
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// "3", "2 1/2": a length in beats, for messages.
std::string beatsText(int units, int beatUnits) {
  int whole = units / beatUnits;
  int rest = units % beatUnits;
  if (rest == 0) return std::to_string(whole);
  int divisor = std::gcd(rest, beatUnits);
  std::string fraction = std::to_string(rest / divisor) + "/" + std::to_string(beatUnits / divisor);
  return whole == 0 ? fraction : std::to_string(whole) + " " + fraction;
}

}  // namespace

Meter parseMeter(std::string_view text) {
  for (Meter meter : {Meter{4, 4}, Meter{3, 4}, Meter{2, 4}, Meter{6, 8}}) {
    if (text == std::to_string(meter.beats) + "/" + std::to_string(meter.beatUnit)) return meter;
  }
  throw RhythmError("unknown meter " + quoted(text) + " (expected 4/4, 3/4, 2/4 or 6/8)");
}

std::vector<Note> parseNotes(std::string_view text) {
  std::vector<Note> notes = TokenReader(text).readAll();
  if (notes.empty()) throw RhythmError("no notes in " + quoted(text));
  return notes;
}

Bar parseBar(std::string_view text, Meter meter) {
  Bar bar{meter, parseNotes(text)};
  int total = 0;
  for (const Note& note : bar.notes) total += note.units();
  if (total != meter.barUnits()) {
    std::string unit = meter.beatUnit == 8 ? "eighths" : meter.beatUnit == 2 ? "halves" : "quarters";
    throw RhythmError("bar " + quoted(text) + " lasts " + beatsText(total, meter.beatUnits()) + " " + unit + ", but " +
                      std::to_string(meter.beats) + "/" + std::to_string(meter.beatUnit) + " needs " +
                      std::to_string(meter.beats));
  }
  return bar;
}

std::vector<int> starts(const Bar& bar) {
  std::vector<int> result;
  int at = 0;
  for (const Note& note : bar.notes) {
    result.push_back(at);
    at += note.units();
  }
  return result;
}

std::string meterText(const Meter& m) { return std::to_string(m.beats) + "/" + std::to_string(m.beatUnit); }

std::vector<int> onsets(const Bar& bar) {
  std::vector<int> result;
  std::vector<int> at = starts(bar);
  bool tiedFromPrevious = false;
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    const Note& note = bar.notes[i];
    if (!note.rest && !tiedFromPrevious) result.push_back(at[i]);
    tiedFromPrevious = note.tieToNext;
  }
  return result;
}

namespace {

bool plainQuarter(const Note& note) { return note.value == 4 && note.dots == 0 && note.tuplet == 0; }

// Where a step marks an off-beat that falls inside a triplet, such as the
// "&" of a beat of triplet eighths, no musician counts it there; the beats
// go on through a triplet and are always counted.
std::string uncountedStep(const Bar& bar, const std::vector<Span>& spans) {
  std::vector<int> at = starts(bar);
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    if (!bar.notes[i].tupletStart) continue;
    std::size_t last = i;
    while (last + 1 < bar.notes.size() && bar.notes[last + 1].tuplet != 0 && !bar.notes[last + 1].tupletStart) ++last;
    int from = at[i];
    int to = at[last] + bar.notes[last].units();
    for (std::size_t s = 0; s < spans.size(); ++s) {
      bool offBeat = spans[s].start % bar.meter.beatUnits() != 0;
      if (offBeat && spans[s].start > from && spans[s].start < to) {
        return "answer step " + std::to_string(s + 1) + " of a " + meterText(bar.meter) +
               " bar marks a count that falls inside a triplet";
      }
    }
  }
  return "";
}

}  // namespace

std::vector<Span> answerStepSpans(const Bar& bar) {
  const int e = kWhole / 8;
  const int q = kWhole / 4;
  const Meter& m = bar.meter;
  std::vector<Span> spans;
  if (m == Meter{4, 4}) {
    spans = {{0, q}, {q, 2 * q}, {2 * q, 3 * q}, {3 * q, 4 * q}};
  } else if (m == Meter{3, 4}) {
    spans = {{0, e}, {e, q}, {q, 2 * q}, {2 * q, 3 * q}};
  } else if (m == Meter{2, 4}) {
    spans = {{0, e}, {e, q}, {q, q + e}, {q + e, 2 * q}};
  } else if (m == Meter{6, 8}) {
    spans = {{0, e}, {e, 2 * e}, {3 * e, 4 * e}, {4 * e, 5 * e}};
  } else {
    throw RhythmError("no answer steps for meter " + meterText(m));
  }
  std::string problem = uncountedStep(bar, spans);
  if (!problem.empty()) throw RhythmError(problem);
  return spans;
}

std::vector<int> countedMoments(const Bar& bar) {
  std::vector<int> moments;
  for (const Span& span : answerStepSpans(bar)) moments.push_back(span.start);
  return moments;
}

bool hasAnswerSteps(const Bar& bar) {
  try {
    answerStepSpans(bar);
    return true;
  } catch (const RhythmError&) {
    return false;
  }
}

std::string restSpellingProblem(const Bar& bar) {
  if (bar.meter != Meter{4, 4}) return "";
  const int half = kWhole / 2;
  std::vector<int> at = starts(bar);
  bool silent = std::all_of(bar.notes.begin(), bar.notes.end(), [](const Note& n) { return n.rest; });
  bool wholeRest = bar.notes.size() == 1 && bar.notes.front().rest && bar.notes.front().value == 1;
  if (silent && !wholeRest) return "an empty 4/4 bar takes one whole rest";
  if (wholeRest) return "";
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    const Note& note = bar.notes[i];
    if (!note.rest) continue;
    if (at[i] < half && at[i] + note.units() > half) return "a rest crosses the middle of the bar (beat 3)";
    bool twoQuarterRests =
        plainQuarter(note) && i + 1 < bar.notes.size() && bar.notes[i + 1].rest && plainQuarter(bar.notes[i + 1]);
    if (twoQuarterRests && at[i] % half == 0) {
      return std::string("beats ") + (at[i] == 0 ? "1-2" : "3-4") + " are empty: one half rest, not two quarter rests";
    }
  }
  return "";
}

std::string tieProblem(const Bar& bar) {
  const int beat = bar.meter.beamGroupUnits();
  std::vector<int> at = starts(bar);
  for (std::size_t i = 0; i + 1 < bar.notes.size(); ++i) {
    if (bar.notes[i].tieToNext && at[i + 1] % beat != 0) {
      return "a tie inside beat " + std::to_string(at[i + 1] / beat + 1) + "; a tie joins notes across a beat";
    }
  }
  return "";
}

}  // namespace rs::music
