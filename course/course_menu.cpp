#include "course/course_menu.h"

namespace rs {

namespace {

std::string code(int language) { return std::string(CourseMenu::kLanguageCodes[static_cast<std::size_t>(language)]); }

}  // namespace

std::string CourseMenu::languageButtonName(int language) { return "button_" + code(language); }

std::string CourseMenu::levelButtonName(int language, int level) {
  return "btn_" + code(language) + "_" + std::to_string(level);
}

std::string CourseMenu::returnButtonName(int language, int level) {
  return "button_reg_" + code(language) + "_" + std::to_string(level);
}

CourseMenu::CourseMenu() {
  bindFrame<&CourseMenu::enterLanguageMenu>(kLanguageMenuFrame);
  for (int language = 0; language < kLanguages; ++language) {
    bindFrame(levelMenuFrame(language), [this, language] { enterLevelMenu(language); });
    for (int level = 1; level <= kLevels; ++level) {
      bindFrame(levelScreenFrame(language, level), [this, language, level] { enterLevelScreen(language, level); });
    }
  }
}

void CourseMenu::enterLanguageMenu() {
  stop();
  stopAllSounds();
  for (int language = 0; language < kLanguages; ++language) {
    wire<&CourseMenu::onLanguagePressed>(languageButtonName(language), language);
  }
}

void CourseMenu::enterLevelMenu(int language) {
  for (int level = 1; level <= kLevels; ++level) {
    wire<&CourseMenu::onLevelPressed>(levelButtonName(language, level), levelScreenFrame(language, level));
  }
}

void CourseMenu::enterLevelScreen(int language, int level) {
  wire<&CourseMenu::onReturnPressed>(returnButtonName(language, level), language);
}

void CourseMenu::onLanguagePressed(int language) { gotoAndStop(levelMenuFrame(language)); }

void CourseMenu::onLevelPressed(int levelScreen) { gotoAndStop(levelScreen); }

void CourseMenu::onReturnPressed(int language) { gotoAndStop(levelMenuFrame(language)); }

}  // namespace rs
