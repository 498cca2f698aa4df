/*
 * Checks lessons against the course's teaching rules and writes each breach as one readable line.
 * `problems` looks at a single lesson, `overlapProblems` at pairs, and `courseProblems` at the
 * sequence, where a lower index in the vector means an earlier lesson. The checks append to a
 * shared `out` list and carry on after a breach, and `require` joins all the lines into one
 * `ContentError`. `figures` and `figureTable` measure the same lessons without judging them.
 * Figures are matched against bars by `shows`, which most of the course checks rest on.
 */
#include "tools/content/lesson_rules.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "tools/content/content_error.h"
#include "tools/content/listening_wait.h"
#include "tools/music/audio.h"
#include "tools/music/notation.h"

namespace rs::content {

namespace {

// A written value as the legend shows it: ties do not make a value.
using Value = std::tuple<int, int, bool, int>;
// Leaves out the tie and the start of a tuplet, so a tied eighth and a plain eighth are one value.
// The tuple gives the ordering that the sets below need.
Value valueOf(const music::Note& note) { return {note.value, note.dots, note.rest, note.tuplet}; }

// Builds the name from the inside out: an eighth in a tuplet is a "triplet eighth", a dotted
// quarter rest a "dotted quarter rest". Any kind other than 1, 2, 4 and 8 reads as a sixteenth.
std::string valueName(const Value& value) {
  const auto& [kind, dots, rest, tuplet] = value;
  std::string name = kind == 1   ? "whole"
                     : kind == 2 ? "half"
                     : kind == 4 ? "quarter"
                     : kind == 8 ? "eighth"
                                 : "sixteenth";
  if (dots != 0) name = "dotted " + name;
  if (tuplet != 0) name = "triplet " + name;
  return name + (rest ? " rest" : "");
}

// The opening of a problem line. `i` counts from 0 and is shown from 1; it indexes `barTexts`,
// which must run parallel to `bars`.
std::string exercise(const LessonSource& lesson, std::size_t i) {
  return "lesson " + lesson.className + ": exercise " + std::to_string(i + 1) + " \"" + lesson.barTexts[i] + "\": ";
}

// Compares the written texts alone, without the meter.
std::set<std::string> distinctBars(const LessonSource& lesson) {
  return {lesson.barTexts.begin(), lesson.barTexts.end()};
}

// The room between notes as the lesson draws its bars: all at the staff
// space of its densest bar.
double smallestGap(const LessonSource& lesson, const music::Bar& bar, int barWidth, int barHeight) {
  music::NotationStyle style;
  style.width = barWidth;
  style.height = barHeight;
  // The shared space is worked out first, from a style without a limit, and then set as the limit
  // for laying out this bar. The gap is therefore the one in the lesson, not the one the bar would
  // have if drawn alone.
  style.largestStaffSpace = music::sharedStaffSpace(lesson.bars, style);
  return music::layoutBar(bar, style).smallestGap();
}

void checkBar(const LessonSource& lesson, std::size_t i, int barWidth, int barHeight, std::vector<std::string>& out) {
  const music::Bar& bar = lesson.bars[i];
  // The two spelling checks return an empty string when there is nothing to report.
  std::string rests = music::restSpellingProblem(bar);
  if (!rests.empty()) out.push_back(exercise(lesson, i) + "rests: " + rests);
  std::string ties = music::tieProblem(bar);
  if (!ties.empty()) out.push_back(exercise(lesson, i) + "ties: " + ties);
  try {
    // Called only for its exception: the spans are thrown away, and a bar that cannot be divided
    // into answer steps becomes a problem line instead of ending the whole check.
    music::answerStepSpans(bar);
  } catch (const music::RhythmError& error) {
    out.push_back(exercise(lesson, i) + "answer steps: " + error.what());
  }
  double gap = smallestGap(lesson, bar, barWidth, barHeight);
  // A gap of exactly the minimum passes.
  if (gap < LessonRules::kMinimumNoteGapPixels) {
    char text[120];
    std::snprintf(text, sizeof text, "note spacing: %.1f px between a note and the next, at least %.0f px", gap,
                  LessonRules::kMinimumNoteGapPixels);
    out.push_back(exercise(lesson, i) + text);
  }
}

void checkLegend(const LessonSource& lesson, std::vector<std::string>& out) {
  // Pools the values of all the groups, since the legend shows them together in one picture.
  std::set<Value> legend;
  for (const std::string& group : lesson.values) {
    for (const music::Note& note : music::parseNotes(group)) legend.insert(valueOf(note));
  }
  std::set<Value> reported;
  for (std::size_t i = 0; i < lesson.bars.size(); ++i) {
    for (const music::Note& note : lesson.bars[i].notes) {
      Value value = valueOf(note);
      // `insert` runs only for a value the legend lacks, and its `second` is true just the first
      // time. Each such value is reported once, at the first exercise that uses it.
      if (legend.count(value) == 0 && reported.insert(value).second) {
        out.push_back(exercise(lesson, i) + "legend: the " + valueName(value) + " is not in the lesson's values");
      }
    }
  }
}

// The count-in of each meter the lesson's bars stand in.
void checkCountIn(const LessonSource& lesson, std::vector<std::string>& out) {
  const music::Meter main = music::parseMeter(lesson.meterText);
  for (const music::Meter& meter : lesson.meters()) {
    std::vector<music::Bar> alike;
    // The main meter takes its clicks from the lesson itself, any other meter from its bars.
    int clicks = meter == main ? lesson.countInClicks : 0;
    for (std::size_t i = 0; i < lesson.bars.size(); ++i) {
      if (lesson.bars[i].meter != meter) continue;
      alike.push_back(lesson.bars[i]);
      // Overwritten at each bar in the meter, so the last one decides.
      if (meter != main) clicks = lesson.barCountIns.at(i);
    }
    // A meter without a bar in the lesson has no count-in to check.
    if (alike.empty()) continue;
    std::vector<int> choices = music::countInChoices(meter);
    int expected = ListeningWait::countInFor(alike, lesson.tempoIn(meter));
    bool known = std::find(choices.begin(), choices.end(), clicks) != choices.end();
    // The clicks must be one of the meter's choices and also the very number the rule gives for
    // these bars at this tempo.
    if (!known || clicks != expected) {
      out.push_back("lesson " + lesson.className + ": count-in: " + std::to_string(clicks) + " clicks in " +
                    music::meterText(meter) + ", where the meter's rule gives " + std::to_string(expected));
    }
  }
}

// A figure as the plan writes it: notes in the bar syntax, found where they
// start on a beat ("e e~ e e"); "| qr" only at the bar's start; or a meter
// ("3/4"), shown by every bar in it.
struct Figure {
  std::string text;
  // Set by a leading "| ": the figure then counts only from the bar's first note.
  bool anchored = false;
  bool isMeter = false;
  // Has a meaning only when `isMeter` is true; `notes` is then empty.
  music::Meter meter;
  std::vector<music::Note> notes;
};

Figure figureOf(const std::string& text) {
  Figure figure;
  figure.text = text;
  std::string notes = text;
  // Cuts off the two characters of the mark, so "| qr" becomes an anchored "qr".
  if (notes.rfind("| ", 0) == 0) {
    figure.anchored = true;
    notes = notes.substr(2);
  }
  // A meter is tried first and a failure means notes. Text that is neither lets the error of
  // `parseNotes` out to the caller.
  try {
    figure.meter = music::parseMeter(notes);
    figure.isMeter = true;
  } catch (const music::RhythmError&) {
    figure.notes = music::parseNotes(notes);
  }
  return figure;
}

// The order of arguments matters: `a` is the bar's note and `b` the figure's. A figure note that
// starts a tuplet needs a bar note that does so too, but a bar note may start one where the figure
// does not.
bool sameNote(const music::Note& a, const music::Note& b, bool tieCounts) {
  return valueOf(a) == valueOf(b) && (!tieCounts || a.tieToNext == b.tieToNext) &&
         (!b.tupletStart || a.tupletStart);
}

bool shows(const Figure& figure, const music::Bar& bar) {
  if (figure.isMeter) return bar.meter == figure.meter;
  const std::vector<int> at = music::starts(bar);
  const std::size_t n = figure.notes.size();
  // Written as a sum because the sizes are unsigned: `bar.notes.size() - n` would wrap around for
  // a figure longer than the bar.
  for (std::size_t i = 0; i + n <= bar.notes.size(); ++i) {
    if (figure.anchored && i > 0) break;
    // Only a note that starts on a beat can open the figure. If a beat were 4 units long, starts
    // at 0, 4 and 8 would qualify and one at 6 would not.
    if (at[i] % bar.meter.beamGroupUnits() != 0) continue;
    bool alike = true;
    // Ties count between the figure's notes but not after its last one, since the bar may tie that
    // note onwards. For "e e~ e e" the first three ties are compared and the fourth is ignored.
    for (std::size_t k = 0; k < n && alike; ++k) alike = sameNote(bar.notes[i + k], figure.notes[k], k + 1 < n);
    if (alike) return true;
  }
  return false;
}

int exercisesShowing(const std::vector<Figure>& figures, const LessonSource& lesson) {
  int count = 0;
  for (const music::Bar& bar : lesson.bars) {
    // A bar counts once, however many of the figures it shows.
    count += std::any_of(figures.begin(), figures.end(), [&](const Figure& f) { return shows(f, bar); }) ? 1 : 0;
  }
  return count;
}

std::vector<Figure> figuresOf(const std::vector<std::string>& texts) {
  std::vector<Figure> out;
  for (const std::string& text : texts) out.push_back(figureOf(text));
  return out;
}

std::string lessonName(const LessonSource& lesson) {
  return "lesson " + lesson.className + " (" + std::to_string(lesson.level) + "." + std::to_string(lesson.number) +
         ")";
}

// Lesson 10 of a level is its review: it need not name figures of its own, but must pass
// `checkReview`.
bool isReview(const LessonSource& lesson) { return lesson.number == 10; }

// Where in the lessons before `upTo` the figure is first shown.
std::pair<int, int> firstShown(const Figure& figure, const std::vector<LessonSource>& lessons, std::size_t upTo) {
  // Returns the lesson's and the bar's index, both from 0, with `upTo` itself left out. The pair
  // is signed so that -1 can say the figure was not found.
  for (std::size_t l = 0; l < upTo; ++l) {
    for (std::size_t i = 0; i < lessons[l].bars.size(); ++i) {
      if (shows(figure, lessons[l].bars[i])) return {static_cast<int>(l), static_cast<int>(i)};
    }
  }
  return {-1, -1};
}

// A figure first appears in the lesson that brings it, in at least half its
// exercises.
void checkNewFigures(const std::vector<LessonSource>& lessons, std::size_t l, std::vector<std::string>& out) {
  const LessonSource& lesson = lessons[l];
  // Without this, a lesson that brings nothing new would fail the share below with 0 exercises.
  if (lesson.figures.empty()) return;
  for (const Figure& figure : figuresOf(lesson.figures)) {
    auto [earlier, i] = firstShown(figure, lessons, l);
    if (earlier >= 0) {
      out.push_back(lessonName(lesson) + ": figure \"" + figure.text + "\": already shown in " +
                    exercise(lessons[static_cast<std::size_t>(earlier)], static_cast<std::size_t>(i)) +
                    "an earlier lesson");
    }
  }
  // Counts the exercises that show any of the new figures, not each figure by itself.
  int shown = exercisesShowing(figuresOf(lesson.figures), lesson);
  // Doubling avoids rounding half of an odd number down: of 25 exercises, 12 would fail (24 < 25)
  // and 13 pass.
  if (2 * shown < LessonSource::kExercises) {
    out.push_back(lessonName(lesson) + ": figure share: " + std::to_string(shown) + " of " +
                  std::to_string(LessonSource::kExercises) + " exercises show its figures, at least half");
  }
}

// A figure brought by an earlier lesson, in `count` exercises at least.
void checkFiguresAgain(const std::vector<LessonSource>& lessons, std::size_t l, const std::vector<std::string>& texts,
                       const std::string& rule, int count, std::vector<std::string>& out) {
  const LessonSource& lesson = lessons[l];
  for (const std::string& text : texts) {
    Figure figure = figureOf(text);
    bool taught = false;
    for (std::size_t k = 0; k < l; ++k) {
      const auto& brought = lessons[k].figures;
      // "Brought" means listed among an earlier lesson's figures with exactly the same text. A
      // figure that is spelled differently, or merely occurs in earlier bars, does not count.
      taught = taught || std::find(brought.begin(), brought.end(), text) != brought.end();
    }
    int shown = exercisesShowing({figure}, lesson);
    if (!taught) out.push_back(lessonName(lesson) + ": " + rule + ": \"" + text + "\" is brought by no earlier lesson");
    // Separate from the check above, so one text can give two lines.
    if (shown < count) {
      out.push_back(lessonName(lesson) + ": " + rule + ": \"" + text + "\" in " + std::to_string(shown) +
                    " exercises, at least " + std::to_string(count));
    }
  }
}

// A level's review holds every figure its level brought, each twice at
// least, and every meter of the level.
void checkReview(const std::vector<LessonSource>& lessons, std::size_t l, std::vector<std::string>& out) {
  const LessonSource& review = lessons[l];
  std::vector<std::string> level;
  std::vector<music::Meter> meters;
  for (std::size_t k = 0; k < l; ++k) {
    // Only lessons placed before the review in the vector are gathered, so the order of the input
    // matters here as well.
    if (lessons[k].level != review.level) continue;
    level.insert(level.end(), lessons[k].figures.begin(), lessons[k].figures.end());
    for (const music::Meter& meter : lessons[k].meters()) {
      if (std::find(meters.begin(), meters.end(), meter) == meters.end()) meters.push_back(meter);
    }
  }
  checkFiguresAgain(lessons, l, level, "review", 2, out);
  std::vector<music::Meter> held = review.meters();
  for (const music::Meter& meter : meters) {
    if (std::find(held.begin(), held.end(), meter) == held.end()) {
      out.push_back(lessonName(review) + ": review: no bar in " + music::meterText(meter) + ", a meter of its level");
    }
  }
}

// What a lesson builds on comes from earlier lessons: a value or meter no
// earlier lesson used stands in one of the lesson's own figures.
void checkTaught(const std::vector<LessonSource>& lessons, std::size_t l, std::vector<std::string>& out) {
  const LessonSource& lesson = lessons[l];
  std::set<Value> known;
  std::set<std::string> knownMeters;
  for (std::size_t k = 0; k < l; ++k) {
    for (const music::Bar& bar : lessons[k].bars) {
      knownMeters.insert(music::meterText(bar.meter));
      for (const music::Note& note : bar.notes) known.insert(valueOf(note));
    }
  }
  // The lesson's own figures count as known before its bars are checked, since they are what it
  // teaches. For the first lesson they are the only source.
  std::vector<Figure> own = figuresOf(lesson.figures);
  for (const Figure& figure : own) {
    if (figure.isMeter) knownMeters.insert(music::meterText(figure.meter));
    for (const music::Note& note : figure.notes) known.insert(valueOf(note));
  }
  // Holds meters and value names in one set; a text like "3/4" cannot be mistaken for a name like
  // "dotted quarter".
  std::set<std::string> reported;
  for (std::size_t i = 0; i < lesson.bars.size(); ++i) {
    std::string meter = music::meterText(lesson.bars[i].meter);
    if (knownMeters.count(meter) == 0 && reported.insert(meter).second) {
      out.push_back(exercise(lesson, i) + "untaught: " + meter + " is in no earlier lesson nor in its figures");
    }
    for (const music::Note& note : lesson.bars[i].notes) {
      std::string name = valueName(valueOf(note));
      // Whether a value is known is decided by the value itself, whether it was reported by its
      // name, so values that share a name give one line.
      if (known.count(valueOf(note)) == 0 && reported.insert(name).second) {
        out.push_back(exercise(lesson, i) + "untaught: the " + name + " is in no earlier lesson nor in its figures");
      }
    }
  }
}

}  // namespace

std::vector<std::string> LessonRules::courseProblems(const std::vector<LessonSource>& lessons) {
  std::vector<std::string> out;
  for (std::size_t l = 0; l < lessons.size(); ++l) {
    const LessonSource& lesson = lessons[l];
    if (isReview(lesson)) {
      // A review is spared only the demand to name figures. The three checks after this one run
      // for it too.
      checkReview(lessons, l, out);
    } else if (lesson.figures.empty() && lesson.reads.empty()) {
      out.push_back(lessonName(lesson) + ": figures: it names no figure that it brings or reads");
    }
    checkNewFigures(lessons, l, out);
    checkFiguresAgain(lessons, l, lesson.reads, "reads", 2, out);
    checkTaught(lessons, l, out);
  }
  return out;
}

std::vector<LessonRules::FigureRow> LessonRules::figureTable(const std::vector<LessonSource>& lessons) {
  std::vector<FigureRow> rows;
  for (std::size_t l = 0; l < lessons.size(); ++l) {
    for (const std::string& text : lessons[l].figures) {
      Figure figure = figureOf(text);
      FigureRow row{lessons[l].level, lessons[l].number, text, exercisesShowing({figure}, lessons[l]), ""};
      // Searches the whole course, this lesson included, so the row shows where the figure really
      // turns up first. The field stays empty if no bar shows it, and otherwise reads like "2.7 ex
      // 4".
      auto [first, i] = firstShown(figure, lessons, lessons.size());
      if (first >= 0) {
        const LessonSource& where = lessons[static_cast<std::size_t>(first)];
        row.firstShown = std::to_string(where.level) + "." + std::to_string(where.number) + " ex " +
                         std::to_string(i + 1);
      }
      rows.push_back(row);
    }
  }
  return rows;
}

std::vector<std::string> LessonRules::problems(const LessonSource& lesson, int barWidth, int barHeight) {
  std::vector<std::string> out;
  std::size_t distinct = distinctBars(lesson).size();
  if (distinct < static_cast<std::size_t>(kMinimumDistinctBars)) {
    out.push_back("lesson " + lesson.className + ": distinct bars: " + std::to_string(distinct) + " of " +
                  std::to_string(lesson.bars.size()) + ", at least " + std::to_string(kMinimumDistinctBars));
  }
  // Bars are checked one by one before the legend and count-in, so the lines come out in the order
  // of the exercises.
  for (std::size_t i = 0; i < lesson.bars.size(); ++i) checkBar(lesson, i, barWidth, barHeight, out);
  checkLegend(lesson, out);
  checkCountIn(lesson, out);
  return out;
}

std::vector<std::string> LessonRules::overlapProblems(const std::vector<LessonSource>& lessons) {
  std::vector<std::string> out;
  std::vector<std::set<std::string>> sets;
  for (const LessonSource& lesson : lessons) {
    std::set<std::string> bars;
    // The same text in another meter is another bar.
    for (std::size_t i = 0; i < lesson.bars.size(); ++i) {
      bars.insert(music::meterText(lesson.bars[i].meter) + " " + lesson.barTexts[i]);
    }
    sets.push_back(bars);
  }
  // Starting `b` after `a` compares each pair once and no lesson with itself.
  for (std::size_t a = 0; a < lessons.size(); ++a) {
    for (std::size_t b = a + 1; b < lessons.size(); ++b) {
      std::size_t shared = 0;
      for (const std::string& bar : sets[a]) shared += sets[b].count(bar);
      // Bars in both lessons would be counted twice, so they are taken off once.
      std::size_t together = sets[a].size() + sets[b].size() - shared;
      // Compares with a third in whole numbers. Two lessons of 12 bars sharing 6 hold 18 together,
      // and 18 > 18 is false, so they pass; sharing 7 they hold 17, and 21 > 17 is reported.
      if (3 * shared > together) {
        out.push_back("lessons " + lessons[a].className + " and " + lessons[b].className + ": overlap: they share " +
                      std::to_string(shared) + " of the " + std::to_string(together) +
                      " distinct bars they hold, more than a third");
      }
    }
  }
  return out;
}

void LessonRules::require(const std::vector<LessonSource>& lessons, int barWidth, int barHeight) {
  // Everything is gathered before anything is thrown, so one run shows all the lines, overlaps
  // first, then the course, then each lesson.
  std::vector<std::string> all = overlapProblems(lessons);
  std::vector<std::string> course = courseProblems(lessons);
  all.insert(all.end(), course.begin(), course.end());
  for (const LessonSource& lesson : lessons) {
    std::vector<std::string> some = problems(lesson, barWidth, barHeight);
    all.insert(all.end(), some.begin(), some.end());
  }
  if (all.empty()) return;
  std::string message;
  for (const std::string& line : all) message += (message.empty() ? "" : "\n") + line;
  throw ContentError(message);
}

LessonRules::Figures LessonRules::figures(const std::vector<LessonSource>& lessons, int barWidth, int barHeight) {
  Figures figures;
  // The two minimums start from an upper bound, the number of exercises and the bar's width, so
  // that the first lesson can lower them. With no lessons they keep these values.
  figures.fewestDistinctBars = LessonSource::kExercises;
  figures.smallestNoteGap = barWidth;
  for (std::size_t a = 0; a < lessons.size(); ++a) {
    std::set<std::string> mine = distinctBars(lessons[a]);
    figures.fewestDistinctBars = std::min(figures.fewestDistinctBars, static_cast<int>(mine.size()));
    for (const music::Bar& bar : lessons[a].bars) {
      figures.smallestNoteGap = std::min(figures.smallestNoteGap, smallestGap(lessons[a], bar, barWidth, barHeight));
    }
    for (std::size_t b = a + 1; b < lessons.size(); ++b) {
      // Measures overlap only between lessons with the same meter text, and by bar text alone;
      // `overlapProblems` instead compares all pairs and puts each bar's meter before its text.
      if (lessons[b].meterText != lessons[a].meterText) continue;
      std::set<std::string> theirs = distinctBars(lessons[b]);
      std::size_t shared = 0;
      for (const std::string& bar : mine) shared += theirs.count(bar);
      // A double, so the division keeps its fraction: 6 shared of 18 gives 0.33, not 0.
      double together = static_cast<double>(mine.size() + theirs.size() - shared);
      figures.largestOverlap = std::max(figures.largestOverlap, static_cast<double>(shared) / together);
    }
  }
  return figures;
}

}  // namespace rs::content
