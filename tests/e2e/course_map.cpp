#include "course_map.h"

#include <algorithm>
#include <vector>

namespace rs::e2e::course_map {

namespace {

std::string code(int language) { return kLanguageCodes.at(static_cast<std::size_t>(language)); }

}  // namespace

std::string languageButton(int language) { return "button_" + code(language); }

std::string levelButton(int language, int level) { return "btn_" + code(language) + "_" + std::to_string(level); }

std::string returnButton(int language, int level) {
  return "button_reg_" + code(language) + "_" + std::to_string(level);
}

std::string pickerClass(int level) {
  static const std::array<const char*, kLevels> pickers = {"ESP1_17", "ESP2_51", "ESP3_76", "ESP4_100", "ESP5_126"};
  return pickers.at(static_cast<std::size_t>(level - 1));
}

std::string lessonButton(int lesson) { return "btn_lec" + std::to_string(lesson) + "_rit"; }

std::string lessonClass(int level, int lesson) {
  std::string name = "mc_rit_" + std::to_string(lesson);
  return level == 1 ? name : name + "_" + std::to_string(level);
}

std::string answerTarget(int exercise, int step) {
  return "clip_" + std::to_string(exercise) + "_" + std::to_string(step);
}

bool showsInterstitialAtClose(int level, int lesson) {
  const std::vector<int> without = level <= 2 ? std::vector<int>{1, 2, 6} : std::vector<int>{1, 6};
  return std::find(without.begin(), without.end(), lesson) == without.end();
}

}  // namespace rs::e2e::course_map
