// The launcher on the real launcher movie when the ad service is not
// supported: it plays on over its frames, writes its line on every entry of
// frame 1, makes no ad call beyond the support query, and its start button
// does nothing. (The supported and refused roads are scripts/launcher*.txt.)
#include <gtest/gtest.h>

#include <fstream>

#include "app_session.h"

namespace rs::e2e {
namespace {

int launcherFrameCount() {
  std::ifstream in(AppSession::appFolder() / "movies/launcher.json");
  auto movie = nlohmann::json::parse(in);
  return movie.at("symbols").at(movie.at("main").get<std::string>()).at("frames").get<int>();
}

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
