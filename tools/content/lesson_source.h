#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lessons/lesson_clip.h"
#include "tools/music/rhythm.h"

namespace rs::content {

// The rhythm data of one lesson (content/<lesson class>/lesson.json): its
// title in every language, the note values it teaches, its meter, tempo and
// 25 bars.
struct LessonSource {
  static constexpr int kExercises = LessonClip::kExercises;

  std::string className;
  int level = 1;
  int number = 1;
  // (language code, title) in the course's order of languages.
  std::vector<std::pair<std::string, std::string>> titles;
  std::vector<std::string> values;  // legend tokens in the bar syntax
  std::string meterText;
  int tempo = 72;
  int countInClicks = 0;  // chosen so that each bar's sound fits the listening wait
  std::vector<std::string> barTexts;
  std::vector<music::Bar> bars;

  // Reads and checks the file; throws ContentError naming the lesson and
  // the field or bar at fault, or the tempo that is too slow for the
  // listening wait.
  static LessonSource load(const std::string& className, int level, int number, const std::filesystem::path& file);
};

}  // namespace rs::content
