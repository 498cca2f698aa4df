#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lessons/lesson_clip.h"
#include "tools/music/rhythm.h"

namespace rs::content {

// The rhythm data of one lesson (content/<lesson class>/lesson.json): its
// title in every language, the figures it brings or reviews, the note values
// it teaches, its meter, tempo and 25 bars. A bar written "3/4: q h" stands
// in a meter other than the lesson's; it keeps the lesson's eighth, so that
// a 6/8 bar in a 4/4 lesson counts its eighths at twice the quarter tempo.
struct LessonSource {
  static constexpr int kExercises = LessonClip::kExercises;

  std::string className;
  int level = 1;
  int number = 1;
  // (language code, title) in the course's order of languages.
  std::vector<std::pair<std::string, std::string>> titles;
  // The figures the lesson brings (none in a level's review, which holds
  // those of its level) and those a reading lesson reads again.
  std::vector<std::string> figures;
  std::vector<std::string> reads;
  std::vector<std::string> values;  // legend tokens in the bar syntax
  std::string meterText;
  int tempo = 72;
  int countInClicks = 0;  // chosen so that each bar's sound fits the listening wait
  std::vector<std::string> barTexts;  // the notes, without a meter of their own
  std::vector<music::Bar> bars;
  // Each bar's tempo and count-in: the lesson's, or those of the bar's own meter.
  std::vector<int> barTempos;
  std::vector<int> barCountIns;

  // The meters the lesson's bars stand in, the lesson's first.
  std::vector<music::Meter> meters() const;
  // The tempo of a bar in `meter`: the lesson's, with the eighth kept where
  // one meter counts quarters and the other eighths.
  int tempoIn(const music::Meter& meter) const;

  // Reads and checks the file; throws ContentError naming the lesson and
  // the field or bar at fault, or the tempo that is too slow for the
  // listening wait.
  static LessonSource load(const std::string& className, int level, int number, const std::filesystem::path& file);
  // Sets each bar's tempo and the count-in of each meter that lets all its
  // bars fit the listening wait; throws ContentError where none does.
  void chooseCountIns();
};

}  // namespace rs::content
