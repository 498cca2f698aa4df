#include <memory>

#include "tests/unit/launcher/launcher_fixture.h"

namespace rs::test {
namespace {

TEST_F(LauncherTest, PressesAlternateLoadUnloadLoadEachLoadANewContentMovieFromItsFrameOne) {
  serveContent();
  Launcher& l = start();

  pressStart();
  ASSERT_NE(l.loader(), nullptr);
  EXPECT_EQ(l.children().back().get(), l.loader()) << "the loader is the topmost child";
  EXPECT_EQ(l.loader()->requestedName(), launcher_settings::kContentMovie);
  EXPECT_EQ(l.currentFrame(), Launcher::kPressedFrame);
  EXPECT_FALSE(l.isPlaying());
  EXPECT_FALSE(l.loadsOnNextPress());
  tp.stage->tick();
  CountingContent* first = content();
  ASSERT_NE(first, nullptr) << "loaded in a later tick";
  EXPECT_EQ(first->currentFrame(), 1);
  EXPECT_EQ(first->frameOneEntries, 1);
  std::weak_ptr<DisplayObject> firstLoader = l.children().back();
  std::weak_ptr<DisplayObject> firstContent = first->weak_from_this();

  pressStart();
  EXPECT_EQ(l.loader(), nullptr);
  EXPECT_TRUE(firstLoader.expired()) << "the launcher dropped its loader";
  EXPECT_TRUE(firstContent.expired()) << "the content movie went with it";
  EXPECT_EQ(l.children().size(), 1u) << "only the start button is left";
  EXPECT_EQ(l.currentFrame(), Launcher::kPressedFrame);
  EXPECT_FALSE(l.isPlaying());
  EXPECT_TRUE(l.loadsOnNextPress());

  pressStart();
  ASSERT_NE(l.loader(), nullptr);
  tp.stage->tick();
  CountingContent* second = content();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->frameOneEntries, 1) << "a new content movie, started at its frame 1";
  EXPECT_EQ(tp.movies.reads, 2) << "read anew on every load";
  EXPECT_EQ(l.currentFrame(), Launcher::kPressedFrame);
  EXPECT_FALSE(l.loadsOnNextPress());
  EXPECT_EQ(l.instance(Launcher::kStartButton).handlerCount(), 1u);
}

TEST_F(LauncherTest, TheContentMovieIsDrawnAboveTheLaunchersPlacedInstances) {
  serveContent();
  Launcher& l = start();
  pressStart();
  tp.stage->tick();
  ASSERT_GE(l.children().size(), 2u);
  EXPECT_TRUE(l.children().front()->isPlacedChild());
  EXPECT_EQ(l.children().back()->kind(), DisplayKind::Loader);
}

TEST_F(LauncherTest, UnloadingBeforeTheLoadCompletesLeavesNothingBehind) {
  serveContent();
  Launcher& l = start();
  pressStart();
  pressStart();
  for (int i = 0; i < 3; ++i) tp.stage->tick();
  EXPECT_EQ(l.loader(), nullptr);
  EXPECT_EQ(tp.movies.reads, 0);
  EXPECT_EQ(l.children().size(), 1u);
  EXPECT_TRUE(l.loadsOnNextPress());
}

TEST_F(LauncherTest, AMissingContentMovieIsNotReportedToTheLearnerAndTheToggleStillFlips) {
  Launcher& l = start();
  pressStart();
  ASSERT_NE(l.loader(), nullptr) << "the loader is added all the same";
  EXPECT_EQ(l.children().back().get(), l.loader());
  EXPECT_EQ(l.currentFrame(), Launcher::kPressedFrame);
  tp.stage->tick();
  EXPECT_EQ(l.loader()->content(), nullptr);
  EXPECT_EQ(tp.diagnostics.messages.size(), 1u) << "the runtime notes the unreadable file";
  EXPECT_TRUE(tp.log.lines.empty()) << "nothing in the app's own log";
  EXPECT_FALSE(l.loadsOnNextPress());

  pressStart();
  EXPECT_EQ(l.loader(), nullptr) << "the next press takes the unloading branch";
  EXPECT_TRUE(l.loadsOnNextPress());

  serveContent();
  pressStart();
  tp.stage->tick();
  EXPECT_NE(content(), nullptr) << "a later load finds the movie once it is there";
}

}  // namespace
}  // namespace rs::test
