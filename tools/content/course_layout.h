#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/lesson_source.h"
#include "tools/content/text_measure.h"
#include "tools/content/ui_kit.h"

namespace rs::content {

// The course navigation laid out from content/CourseMenu/course.json (the
// texts of every language) and content/ESP<k>_<n>/picker.json:
//   CourseMenu  1 title, 2 language menu, 5..9 level menus, 10..34 level
//               screens (5 + 5k + i for language i and level k)
//   pickers     1 the ten lesson buttons, 15 shown under an open lesson
// Every picker stands at (0, 0) of its level screens on the topmost depth,
// so the lesson it opens covers the whole screen above the bottom strip.
class CourseLayout {
 public:
  struct Language {
    std::string code;
    std::string name;
    std::string chooseLevel;
    std::string level;
    std::string back;
    std::string pickLesson;
    std::vector<std::string> topics;  // one per level
    std::string sampleHint;
  };

  CourseLayout(UiKit& kit, const std::filesystem::path& contentFolder);

  // Reads the course texts; throws ContentError naming the field.
  void load();
  void buildMenu();
  // The picker of level 1..5 with the buttons of its ten lessons.
  void buildPicker(int level, const std::vector<LessonSource>& lessons);

 private:
  void titleScreen(class Timeline& t);
  void languageMenu(Timeline& t);
  void levelMenu(Timeline& t, int i);
  void levelScreen(Timeline& t, int i, int k);
  std::string levelButton(int k, const Language& language);

  UiKit& kit_;
  std::filesystem::path folder_;
  nlohmann::json source_;
  std::string title_;
  std::string chooseLanguage_;
  std::vector<Language> languages_;
  std::map<int, std::string> samples_;  // level -> sample clip class
  std::string instructions_;
  std::string morePanel_;
  TextMeasure measure_;
};

}  // namespace rs::content
