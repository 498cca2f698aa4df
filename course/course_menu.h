#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lessons/lesson_table.h"
#include "platform/clip.h"

namespace rs {

// The content movie's main timeline: the language menu (frame 2), one level
// menu per language (frames 5..9) and one level screen per language and
// level (frames 10..34). The chosen language and level are the playhead's
// frame; every press goes to a frame and stops.
class CourseMenu : public Clip {
 public:
  static constexpr std::string_view kClassName = "CourseMenu";
  static constexpr int kLanguageMenuFrame = 2;
  static constexpr int kLevels = rs::kLevels;
  // In the order of the language menu's wiring: the language index.
  static constexpr std::array<std::string_view, 5> kLanguageCodes = {"esp", "ing", "ital", "fran", "port"};
  static constexpr int kLanguages = static_cast<int>(kLanguageCodes.size());

  static constexpr int levelMenuFrame(int language) { return 5 + language; }
  static constexpr int levelScreenFrame(int language, int level) { return 5 + 5 * level + language; }

  static std::string languageButtonName(int language);           // button_<code>
  static std::string levelButtonName(int language, int level);   // btn_<code>_<k>
  static std::string returnButtonName(int language, int level);  // button_reg_<code>_<k>

  CourseMenu();

 private:
  void enterLanguageMenu();
  void enterLevelMenu(int language);
  void enterLevelScreen(int language, int level);

  void onLanguagePressed(int language);
  void onLevelPressed(int levelScreen);
  void onReturnPressed(int language);
};

}  // namespace rs
