#include "tools/content/course_layout.h"

#include <fstream>
#include <sstream>

#include "course/course_menu.h"
#include "course/lesson_picker.h"

#include "tools/content/content_error.h"
#include "tools/content/palette.h"
#include "tools/content/timeline.h"

namespace rs::content {

using nlohmann::json;

namespace {

constexpr int kMenuFrames = CourseMenu::levelScreenFrame(CourseMenu::kLanguages - 1, CourseMenu::kLevels);

enum Depth : int {
  kBackground = 0,
  kHeader = 1,
  kText = 10,
  kSubText = 11,
  kHelp = 12,
  kButtons = 20,
  kReturn = 30,
  kInstructions = 40,
  kSample = 41,
  kMorePanel = 90,
  kPicker = 100,  // topmost: the lesson opened in it covers everything
};

// A lesson's title in its 54 px button takes one line or two, as the
// window wraps it in 154 px of 11 px bold, clear of the button's round
// end. One button serves every language, so every title starts at one
// top, and a title of one line begins with an empty line, which brings it
// to the button's middle.
constexpr int kTitleTop = 8;
constexpr double kTitleWidth = 154;
constexpr double kTitleSize = 11;
Words titleLines(const Words& titles, TextMeasure& measure) {
  Words lines = titles;
  for (auto& [language, title] : lines) {
    if (measure.measure(title, kTitleSize, true, kTitleWidth).lines == 1) title = "\n" + title;
  }
  return lines;
}

std::string text(const json& node, const std::string& where, const char* key) {
  if (!node.contains(key) || !node[key].is_string()) {
    throw ContentError("content/CourseMenu/course.json: " + where + ": '" + key + "' must be a string");
  }
  return node[key].get<std::string>();
}

std::vector<std::string> lines(const json& node, const std::string& where, const char* key, std::size_t count) {
  if (!node.contains(key) || !node[key].is_array() || (count && node[key].size() != count)) {
    throw ContentError("content/CourseMenu/course.json: " + where + ": '" + key + "' must be a list" +
                       (count ? " of " + std::to_string(count) + " texts" : " of texts"));
  }
  std::vector<std::string> out;
  for (const json& line : node[key]) out.push_back(line.get<std::string>());
  return out;
}

}  // namespace

CourseLayout::CourseLayout(UiKit& kit, const std::filesystem::path& contentFolder)
    : kit_(kit), folder_(contentFolder) {}

void CourseLayout::load() {
  std::filesystem::path file = folder_ / CourseMenu::kClassName / "course.json";
  std::ifstream in(file);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::stringstream content;
  content << in.rdbuf();
  source_ = json::parse(content.str(), nullptr, false);
  if (source_.is_discarded() || !source_.is_object()) throw ContentError(file.string() + ": not a JSON object");
  title_ = text(source_, "the course", "title");
  chooseLanguage_ = text(source_, "the course", "chooseLanguage");
  morePanel_ = text(source_, "the course", "morePanel");
  instructions_ = text(source_, "the course", "instructions");
  json samples = source_.value("samples", json::object());
  for (auto it = samples.begin(); it != samples.end(); ++it)
    samples_[std::stoi(it.key())] = it.value().get<std::string>();
  const json& languages = source_.value("languages", json::array());
  if (languages.size() != CourseMenu::kLanguageCodes.size()) {
    throw ContentError(file.string() + ": 'languages' must list the five languages");
  }
  for (std::size_t i = 0; i < CourseMenu::kLanguageCodes.size(); ++i) {
    const json& node = languages[i];
    Language l;
    l.code = text(node, "language " + std::to_string(i + 1), "code");
    if (l.code != CourseMenu::kLanguageCodes[i]) {
      throw ContentError(file.string() + ": language " + std::to_string(i + 1) + " must have the code '" +
                         std::string(CourseMenu::kLanguageCodes[i]) + "'");
    }
    std::string where = "language '" + l.code + "'";
    l.name = text(node, where, "name");
    l.chooseLevel = text(node, where, "chooseLevel");
    l.level = text(node, where, "level");
    l.back = text(node, where, "back");
    l.pickLesson = text(node, where, "pickLesson");
    l.sampleHint = text(node, where, "sampleHint");
    l.topics = lines(node, where, "topics", CourseMenu::kLevels);
    languages_.push_back(l);
  }
}

void CourseLayout::buildMenu() {
  Timeline t(kMenuFrames);
  t.place("", kit_.background(palette::screen(), 3), 1, kMenuFrames, kBackground);
  titleScreen(t);
  languageMenu(t);
  for (int i = 0; i < CourseMenu::kLanguages; ++i) {
    levelMenu(t, i);
    for (int k = 1; k <= CourseMenu::kLevels; ++k) levelScreen(t, i, k);
  }
  kit_.builder().addSymbol(std::string(CourseMenu::kClassName), t.symbol());
}

void CourseLayout::titleScreen(Timeline& t) {
  MovieBuilder& b = kit_.builder();
  json logo{{"layers",
             {{{"type", "ellipse"}, {"fill", json::array({"#ffd54a", "#f0a020"})}},
              {{"type", "icon"}, {"icon", "note"}, {"color", "#1e2a44"}, {"x", 22}, {"y", 20}, {"w", 76}, {"h", 76}}}}};
  std::string picture = b.art(logo, 120, 120);
  constexpr int menu = CourseMenu::kLanguageMenuFrame;
  t.place("", picture, 1, menu, kHeader, 180, 70);
  t.place("", kit_.label(title_, 440, 50, 30, "#ffffff", true), 1, menu, kText, 20, 196);
}

void CourseLayout::languageMenu(Timeline& t) {
  constexpr int menu = CourseMenu::kLanguageMenuFrame;
  t.place("", kit_.label(chooseLanguage_, 440, 30, 14, "#ffffffc0", false), menu, menu, kSubText, 20, 254);
  for (int i = 0; i < CourseMenu::kLanguages; ++i) {
    std::string clip = kit_.labelClip(320, 64, palette::level(i + 1), languages_[static_cast<std::size_t>(i)].name, 20);
    t.place(CourseMenu::languageButtonName(i), clip, menu, menu, kButtons + i, 80, 300 + i * 78);
  }
}

std::string CourseLayout::levelButton(int k, const Language& language) {
  const std::string& road = language.code;
  json parts = {{{"symbol", kit_.face(400, 74, palette::level(k))}},
                {{"symbol",
                  kit_.label(language.level + " " + std::to_string(k), 360, 28, 18, "#ffffff", true, "center", road)},
                 {"x", 20},
                 {"y", 8}},
                {{"symbol", kit_.label(language.topics[static_cast<std::size_t>(k - 1)], 360, 24, 13, "#ffffffd8",
                                       false, "center", road)},
                 {"x", 20},
                 {"y", 38}}};
  return kit_.builder().button(parts);
}

void CourseLayout::levelMenu(Timeline& t, int i) {
  const Language& language = languages_[static_cast<std::size_t>(i)];
  const std::string& road = language.code;
  int frame = CourseMenu::levelMenuFrame(i);
  t.placeOnRoad(road, "", kit_.label(title_, 440, 44, 26, "#ffffff", true, "center", road), frame, frame, kText, 20,
                70);
  t.placeOnRoad(road, "", kit_.label(language.chooseLevel, 440, 30, 16, "#ffffffc8", false, "center", road), frame,
                frame, kSubText, 20, 124);
  for (int k = 1; k <= CourseMenu::kLevels; ++k) {
    t.placeOnRoad(road, CourseMenu::levelButtonName(i, k), levelButton(k, language), frame, frame, kButtons + k, 40,
                  170 + (k - 1) * 88);
  }
  t.placeOnRoad(road, "", morePanel_, frame, frame, kMorePanel);
}

void CourseLayout::levelScreen(Timeline& t, int i, int k) {
  const Language& language = languages_[static_cast<std::size_t>(i)];
  const std::string& road = language.code;
  int frame = CourseMenu::levelScreenFrame(i, k);
  auto place = [&](const std::string& name, const std::string& symbol, int depth, double x, double y) {
    t.placeOnRoad(road, name, symbol, frame, frame, depth, x, y);
  };
  place("", kit_.panel(UiKit::kStageWidth, 64, "#00000040", 0), kHeader, 0, 50);
  place(CourseMenu::returnButtonName(i, k), kit_.labelButton(130, 48, palette::back(), language.back, 14, "back", road),
        kReturn, 10, 58);
  place("", kit_.label(language.level + " " + std::to_string(k), 320, 28, 19, "#ffffff", true, "left", road), kText,
        152, 54);
  place("", kit_.label(language.topics[static_cast<std::size_t>(k - 1)], 320, 24, 12, "#ffffffc8", false, "left", road),
        kSubText, 152, 84);
  place("", kit_.label(language.pickLesson, 448, 26, 14, "#ffffffd0", false, "left", road), kHelp, 18, 120);

  if (k == 1) place("", instructions_, kInstructions, 16, 446);
  if (auto sample = samples_.find(k); sample != samples_.end()) {
    int top = k == 1 ? 574 : 446;
    place("", sample->second, kSample, 16, top);
    if (k != 1) {
      place("", kit_.label(language.sampleHint, 448, 60, 13, "#ffffffc8", false, "center", road), kHelp + 2, 16,
            top + 170);
    }
  }
  place("", std::string(LessonPicker::kClassNames[static_cast<std::size_t>(k - 1)]), kPicker, 0, 0);
}

void CourseLayout::buildPicker(int level, const std::vector<LessonSource>& lessons) {
  constexpr int kFrames = LessonPicker::kLessonOpenFrame;
  constexpr int list = LessonPicker::kLessonListFrame;
  Timeline t(kFrames);
  // A title's box holds two lines, so the validator refuses a third.
  const double twoLines = measure_.measure("1\n2", kTitleSize, true, kTitleWidth).height;
  for (int n = 1; n <= kLessonsPerLevel; ++n) {
    const LessonSource& lesson = lessons[static_cast<std::size_t>(n - 1)];
    int column = (n - 1) % 2, row = (n - 1) / 2;
    json number{
        {"layers",
         {{{"type", "ellipse"}, {"fill", "#ffffff"}},
          {{"type", "text"}, {"text", std::to_string(n)}, {"size", 15}, {"bold", true}, {"color", palette::ink()}}}}};
    json parts = {{{"symbol", kit_.face(220, 54, palette::level(level))}},
                  {{"symbol", kit_.builder().art(number, 34, 34)}, {"x", 10}, {"y", 9}},
                  {{"symbol", kit_.label(titleLines(lesson.titles, measure_), kTitleWidth, twoLines, kTitleSize,
                                         "#ffffff", true, "left")},
                   {"x", 50},
                   {"y", kTitleTop}}};
    t.place(LessonPicker::lessonButtonName(n), kit_.builder().button(parts), list, list, n, 16 + column * 228,
            150 + row * 58);
  }
  t.place("", kit_.label("\xe2\x99\xaa", 60, 40, 20, "#ffffff40"), kFrames, kFrames, 20, 210, 400);
  kit_.builder().addSymbol(std::string(LessonPicker::kClassNames[static_cast<std::size_t>(level - 1)]), t.symbol());
}

}  // namespace rs::content
