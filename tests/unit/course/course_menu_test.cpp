#include <array>
#include <memory>
#include <string>

#include "course/course_menu.h"
#include "platform/loader.h"
#include "tests/unit/course/course_fixture.h"

namespace rs::test {
namespace {

const std::array<std::string, 5> kCodes = {"esp", "ing", "ital", "fran", "port"};

struct MenuOptions {
  bool spanishLevelButtonsOnEveryScreen = false;
  std::string leftOut;  // an instance the content forgets
};

// The course menu's screens with every button the frame actions wire: the
// language buttons (clips) on frame 2, each language's level buttons on its
// level menu and each level screen's return button.
std::string courseMenuMovie(const MenuOptions& options = {}) {
  std::string placements;
  auto add = [&](const std::string& name, const std::string& symbol, int first, int last, int depth) {
    if (name == options.leftOut) return;
    if (!placements.empty()) placements += ",";
    placements += placement(name, symbol, first, last, depth, depth % 8 * 22.0, depth / 8 * 22.0);
  };
  for (int i = 0; i < 5; ++i) {
    add("button_" + kCodes[i], "box_clip", 2, 2, 1 + i);
    for (int k = 1; k <= 5; ++k) {
      const int levelMenu = 5 + i;
      const bool everywhere = options.spanishLevelButtonsOnEveryScreen && i == 0;
      add("btn_" + kCodes[i] + "_" + std::to_string(k), "btn", levelMenu, everywhere ? 34 : levelMenu, 10 + 10 * i + k);
      add("button_reg_" + kCodes[i] + "_" + std::to_string(k), "btn", 5 + 5 * k + i, 5 + 5 * k + i, 100 + k);
    }
  }
  return movieJson("CourseMenu", R"("CourseMenu":)" + clipSymbol(34, placements) + "," + pressableSymbols());
}

class CourseMenuTest : public CourseTest {
 protected:
  CourseMenu& showMenu(const MenuOptions& options = {}) {
    root = tp.show(courseMenuMovie(options));
    return static_cast<CourseMenu&>(*root);
  }
  void pressAndExpect(CourseMenu& menu, const std::string& button, int frame) {
    press(menu, button);
    EXPECT_EQ(menu.currentFrame(), frame) << "after " << button;
    EXPECT_FALSE(menu.isPlaying()) << "after " << button;
  }
};

TEST_F(CourseMenuTest, PlaysFromFrameOneIntoTheLanguageMenuAndStopsAllSoundsThere) {
  CourseMenu& menu = showMenu();
  EXPECT_EQ(menu.currentFrame(), 1);
  EXPECT_TRUE(menu.isPlaying());
  EXPECT_EQ(tp.sound.stopAllCalls, 0);
  ASSERT_TRUE(tickUntil(menu, CourseMenu::kLanguageMenuFrame));
  EXPECT_FALSE(menu.isPlaying());
  EXPECT_EQ(tp.sound.stopAllCalls, 1);
  ticks(20);
  EXPECT_EQ(menu.currentFrame(), 2) << "frames 3 and 4 are never shown";
  for (const std::string& code : kCodes) EXPECT_EQ(menu.instance("button_" + code).handlerCount(), 1u) << code;
  EXPECT_EQ(menu.frameActionCount(), 31u);
}

struct LanguageRow {
  int language;
  int levelMenu;
  std::array<int, 5> levelScreens;
  friend void PrintTo(const LanguageRow& row, std::ostream* out) { *out << "language " << row.language; }
};

class CourseMenuRowTest : public CourseMenuTest, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(CourseMenuRowTest, EveryButtonOfTheRowGoesWhereTheScreenTableSays) {
  const LanguageRow row = GetParam();
  const std::string& code = kCodes[static_cast<std::size_t>(row.language)];
  CourseMenu& menu = showMenu();
  ASSERT_TRUE(tickUntil(menu, 2));
  pressAndExpect(menu, "button_" + code, row.levelMenu);
  for (int k = 1; k <= 5; ++k) {
    pressAndExpect(menu, "btn_" + code + "_" + std::to_string(k), row.levelScreens[k - 1]);
    pressAndExpect(menu, "button_reg_" + code + "_" + std::to_string(k), row.levelMenu);
  }
  ticks(10);
  EXPECT_EQ(menu.currentFrame(), row.levelMenu);
  EXPECT_EQ(tp.sound.stopAllCalls, 1) << "the language menu was not shown again";
}

INSTANTIATE_TEST_SUITE_P(Languages, CourseMenuRowTest,
                         ::testing::Values(LanguageRow{0, 5, {10, 15, 20, 25, 30}},
                                           LanguageRow{1, 6, {11, 16, 21, 26, 31}},
                                           LanguageRow{2, 7, {12, 17, 22, 27, 32}},
                                           LanguageRow{3, 8, {13, 18, 23, 28, 33}},
                                           LanguageRow{4, 9, {14, 19, 24, 29, 34}}),
                         [](const auto& info) { return kCodes[static_cast<std::size_t>(info.param.language)]; });

TEST_F(CourseMenuTest, GoingBackAndForthKeepsOneHandlerPerButtonAndOneMovePerPress) {
  CourseMenu& menu = showMenu({.spanishLevelButtonsOnEveryScreen = true, .leftOut = ""});
  ASSERT_TRUE(tickUntil(menu, 2));
  pressAndExpect(menu, "button_esp", 5);
  for (int round = 0; round < 4; ++round) {
    for (int k = 1; k <= 5; ++k) {
      pressAndExpect(menu, "btn_esp_" + std::to_string(k), 5 + 5 * k);
      pressAndExpect(menu, "button_reg_esp_" + std::to_string(k), 5);
    }
  }
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(menu.instance("btn_esp_" + std::to_string(k)).handlerCount(), 1u);
}

TEST_F(CourseMenuTest, AMissingLanguageButtonEndsTheWiringThere) {
  CourseMenu& menu = showMenu({.spanishLevelButtonsOnEveryScreen = false, .leftOut = "button_ital"});
  ASSERT_TRUE(tickUntil(menu, 2));
  EXPECT_FALSE(menu.isPlaying()) << "stopped before the wiring";
  EXPECT_EQ(tp.sound.stopAllCalls, 1);
  EXPECT_EQ(menu.instance("button_esp").handlerCount(), 1u);
  EXPECT_EQ(menu.instance("button_ing").handlerCount(), 1u);
  EXPECT_EQ(menu.instance("button_fran").handlerCount(), 0u);
  EXPECT_EQ(menu.instance("button_port").handlerCount(), 0u);
  pressAndExpect(menu, "button_port", 2);
}

TEST_F(CourseMenuTest, LoadingTheContentMovieAgainShowsTheLanguageMenuAgain) {
  tp.movies.files["course.json"] = courseMenuMovie();
  root = tp.show(movieJson("Holder", R"("Holder":)" + clipSymbol(1)));
  auto loader = std::make_shared<Loader>();
  root->addChild(loader);

  auto loadMenu = [&]() -> CourseMenu* {
    loader->load("course.json");
    ticks(4);
    return dynamic_cast<CourseMenu*>(loader->content());
  };
  CourseMenu* first = loadMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->currentFrame(), 2);
  pressAndExpect(*first, "button_fran", 8);
  pressAndExpect(*first, "btn_fran_4", 28);
  std::weak_ptr<DisplayObject> firstMenu = first->weak_from_this();

  loader->unload();
  EXPECT_TRUE(firstMenu.expired());
  CourseMenu* second = loadMenu();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->currentFrame(), 2);
  EXPECT_EQ(tp.sound.stopAllCalls, 3) << "each language menu, and the unload between them";
}

}  // namespace
}  // namespace rs::test
