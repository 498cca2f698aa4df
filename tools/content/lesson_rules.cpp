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
Value valueOf(const music::Note& note) { return {note.value, note.dots, note.rest, note.tuplet}; }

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

std::string exercise(const LessonSource& lesson, std::size_t i) {
  return "lesson " + lesson.className + ": exercise " + std::to_string(i + 1) + " \"" + lesson.barTexts[i] + "\": ";
}

std::set<std::string> distinctBars(const LessonSource& lesson) {
  return {lesson.barTexts.begin(), lesson.barTexts.end()};
}

// The room between notes as the lesson draws its bars: all at the staff
// space of its densest bar.
double smallestGap(const LessonSource& lesson, const music::Bar& bar, int barWidth, int barHeight) {
  music::NotationStyle style;
  style.width = barWidth;
  style.height = barHeight;
  style.largestStaffSpace = music::sharedStaffSpace(lesson.bars, style);
  return music::layoutBar(bar, style).smallestGap();
}

void checkBar(const LessonSource& lesson, std::size_t i, int barWidth, int barHeight, std::vector<std::string>& out) {
  const music::Bar& bar = lesson.bars[i];
  std::string rests = music::restSpellingProblem(bar);
  if (!rests.empty()) out.push_back(exercise(lesson, i) + "rests: " + rests);
  std::string ties = music::tieProblem(bar);
  if (!ties.empty()) out.push_back(exercise(lesson, i) + "ties: " + ties);
  try {
    music::answerStepSpans(bar);
  } catch (const music::RhythmError& error) {
    out.push_back(exercise(lesson, i) + "answer steps: " + error.what());
  }
  double gap = smallestGap(lesson, bar, barWidth, barHeight);
  if (gap < LessonRules::kMinimumNoteGapPixels) {
    char text[120];
    std::snprintf(text, sizeof text, "note spacing: %.1f px between a note and the next, at least %.0f px", gap,
                  LessonRules::kMinimumNoteGapPixels);
    out.push_back(exercise(lesson, i) + text);
  }
}

void checkLegend(const LessonSource& lesson, std::vector<std::string>& out) {
  std::set<Value> legend;
  for (const std::string& group : lesson.values) {
    for (const music::Note& note : music::parseNotes(group)) legend.insert(valueOf(note));
  }
  std::set<Value> reported;
  for (std::size_t i = 0; i < lesson.bars.size(); ++i) {
    for (const music::Note& note : lesson.bars[i].notes) {
      Value value = valueOf(note);
      if (legend.count(value) == 0 && reported.insert(value).second) {
        out.push_back(exercise(lesson, i) + "legend: the " + valueName(value) + " is not in the lesson's values");
      }
    }
  }
}

void checkCountIn(const LessonSource& lesson, std::vector<std::string>& out) {
  std::vector<int> choices = music::countInChoices(lesson.bars.front().meter);
  int expected = ListeningWait::countInFor(lesson.bars, lesson.tempo);
  bool known = std::find(choices.begin(), choices.end(), lesson.countInClicks) != choices.end();
  if (!known || lesson.countInClicks != expected) {
    out.push_back("lesson " + lesson.className + ": count-in: " + std::to_string(lesson.countInClicks) +
                  " clicks, where the meter's rule gives " + std::to_string(expected));
  }
}

}  // namespace

std::vector<std::string> LessonRules::problems(const LessonSource& lesson, int barWidth, int barHeight) {
  std::vector<std::string> out;
  std::size_t distinct = distinctBars(lesson).size();
  if (distinct < static_cast<std::size_t>(kMinimumDistinctBars)) {
    out.push_back("lesson " + lesson.className + ": distinct bars: " + std::to_string(distinct) + " of " +
                  std::to_string(lesson.bars.size()) + ", at least " + std::to_string(kMinimumDistinctBars));
  }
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
    for (const std::string& text : lesson.barTexts) bars.insert(lesson.meterText + " " + text);
    sets.push_back(bars);
  }
  for (std::size_t a = 0; a < lessons.size(); ++a) {
    for (std::size_t b = a + 1; b < lessons.size(); ++b) {
      std::size_t shared = 0;
      for (const std::string& bar : sets[a]) shared += sets[b].count(bar);
      std::size_t together = sets[a].size() + sets[b].size() - shared;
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
  std::vector<std::string> all = overlapProblems(lessons);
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
  figures.fewestDistinctBars = LessonSource::kExercises;
  figures.smallestNoteGap = barWidth;
  for (std::size_t a = 0; a < lessons.size(); ++a) {
    std::set<std::string> mine = distinctBars(lessons[a]);
    figures.fewestDistinctBars = std::min(figures.fewestDistinctBars, static_cast<int>(mine.size()));
    for (const music::Bar& bar : lessons[a].bars) {
      figures.smallestNoteGap = std::min(figures.smallestNoteGap, smallestGap(lessons[a], bar, barWidth, barHeight));
    }
    for (std::size_t b = a + 1; b < lessons.size(); ++b) {
      if (lessons[b].meterText != lessons[a].meterText) continue;
      std::set<std::string> theirs = distinctBars(lessons[b]);
      std::size_t shared = 0;
      for (const std::string& bar : mine) shared += theirs.count(bar);
      double together = static_cast<double>(mine.size() + theirs.size() - shared);
      figures.largestOverlap = std::max(figures.largestOverlap, static_cast<double>(shared) / together);
    }
  }
  return figures;
}

}  // namespace rs::content
