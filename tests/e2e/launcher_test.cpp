// The launcher on the real movies: with the ad service not supported, and
// its start button through the course. (The supported and refused ad roads
// are scripts/launcher*.txt.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app_session.h"
#include "course_map.h"
#include "course_walker.h"

namespace rs::e2e {
namespace {

int launcherFrameCount() {
  std::ifstream in(AppSession::appFolder() / "movies/launcher.json");
  auto movie = nlohmann::json::parse(in);
  return movie.at("symbols").at(movie.at("main").get<std::string>()).at("frames").get<int>();
}

// Not supported: the launcher plays on over its frames, writes its line on
// every entry of frame 1, makes no ad call beyond the support query, and its
// start button does nothing.
TEST(UnsupportedAds, LauncherPlaysOnWritesItsLinePerEntryOfFrameOneAndIgnoresPresses) {
  AppSession session(AdNetworkSettings{.supported = false});
  const int frames = launcherFrameCount();
  ASSERT_GE(frames, 5);

  // The first tick finds the launcher just created and leaves it on frame 1.
  session.tick();
  ASSERT_EQ(DisplayTree::frame(session.state().root()), 1);
  int entriesOfFrameOne = 1;
  int presses = 0;
  int previous = 1;
  for (int tick = 0; tick < 3 * frames + 2; ++tick) {
    auto tree = session.state();
    const auto& launcher = tree.root();
    ASSERT_EQ(launcher.at("class"), "Launcher");
    EXPECT_TRUE(DisplayTree::playing(launcher)) << "stopped on frame " << DisplayTree::frame(launcher);
    EXPECT_EQ(tree.byClass("Loader"), nullptr) << "the start button loaded the course";
    if (tree.byName("button_1")) {
      session.press("button_1");
      ++presses;
    }
    session.tick();
    int frame = DisplayTree::frame(session.state().root());
    EXPECT_EQ(frame, previous % frames + 1);
    if (frame == 1) ++entriesOfFrameOne;
    previous = frame;
  }
  EXPECT_GT(presses, 0);
  EXPECT_EQ(session.state().byClass("Loader"), nullptr);
  EXPECT_EQ(session.log(), std::vector<std::string>(entriesOfFrameOne, "LocalAds won't work on this platform!"));
  EXPECT_EQ(session.adCalls(), std::vector<std::string>(entriesOfFrameOne, "supported -> no"));
  EXPECT_EQ(session.problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rs::e2e

namespace rs::e2e {
namespace {

// The centre of the start button's pictures and shapes on the stage, as the
// launcher movie places them.
std::pair<double, double> startButtonCentre() {
  std::ifstream in(AppSession::appFolder() / "movies/launcher.json");
  auto movie = nlohmann::json::parse(in);
  const auto& symbols = movie.at("symbols");
  for (const auto& placement : symbols.at(movie.at("main").get<std::string>()).at("placements")) {
    if (placement.value("name", "") != "button_1") continue;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& part : symbols.at(placement.at("symbol").get<std::string>()).at("parts")) {
      const auto& drawn = symbols.at(part.at("symbol").get<std::string>());
      if (drawn.at("kind") == "text") continue;
      double x = placement.value("x", 0.0) + part.value("x", 0.0);
      double y = placement.value("y", 0.0) + part.value("y", 0.0);
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + drawn.at("width").get<double>());
      bottom = std::max(bottom, y + drawn.at("height").get<double>());
    }
    return {(left + right) / 2, (top + bottom) / 2};
  }
  throw StepFailed("the launcher movie places no button_1");
}

struct CourseScreen {
  const char* name;
  std::function<void(CourseWalker&)> reach;
};

// The start button stays reachable by a tap above every screen of the
// course: the tap unloads it, the next tap loads it again on its language menu.
TEST(StartButton, TapUnloadsTheCourseFromEveryScreenAndLoadsItAgain) {
  const std::vector<CourseScreen> screens = {
      {"language menu", [](CourseWalker&) {}},
      {"level menu", [](CourseWalker& w) { w.chooseLanguage(1); }},
      {"level screen",
       [](CourseWalker& w) {
         w.chooseLanguage(2);
         w.chooseLevel(3);
       }},
      {"lesson start screen",
       [](CourseWalker& w) {
         w.chooseLanguage(3);
         w.chooseLevel(4);
         w.openLesson(7);
       }},
      {"lesson exercise",
       [](CourseWalker& w) {
         w.chooseLanguage(0);
         w.chooseLevel(1);
         w.openLesson(2);
         w.startLesson();
         w.play(tapEveryTarget(), course_map::answerStepFrame(2, 3));
       }},
  };
  auto [x, y] = startButtonCentre();
  const std::string tap = "tap " + std::to_string(x) + " " + std::to_string(y);
  AppSession session;
  CourseWalker walker(session);
  walker.openCourse();
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    screen.reach(walker);
    session.command(tap);
    auto tree = session.state();
    EXPECT_EQ(tree.byClass("Loader"), nullptr);
    EXPECT_EQ(tree.byClass("CourseMenu"), nullptr);
    EXPECT_EQ(DisplayTree::frame(tree.root()), 5);
    session.command(tap);
    walker.awaitLanguageMenu();
  }
  EXPECT_EQ(session.problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rs::e2e
