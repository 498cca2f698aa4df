// Playhead operations and frame actions of one clip.
#include <gtest/gtest.h>

#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

const std::string kFiveFrames = movieJson("Root", R"("Root":)" + clipSymbol(5));

struct PlayheadTest : ::testing::Test {
  TestPlatform tp;
  Trace trace;
};

TEST_F(PlayheadTest, CreatedClipPlaysFromFrameOneAndRunsItsAction) {
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) { c.traceFrames(trace, "root", {1}); });
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_EQ(trace, Trace{"root:1"});
}

TEST_F(PlayheadTest, MoveThatStopsRunsTheEnteredFramesActionAfterStopping) {
  bool playingDuringAction = true;
  int frameDuringAction = 0;
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) {
    c.on(3, [&c, &playingDuringAction, &frameDuringAction] {
      playingDuringAction = c.isPlaying();
      frameDuringAction = c.currentFrame();
    });
  });
  root->gotoAndStop(3);
  EXPECT_EQ(frameDuringAction, 3);
  EXPECT_FALSE(playingDuringAction);
  EXPECT_FALSE(root->isPlaying());

  frameDuringAction = 0;
  root->gotoAndStop(2);
  root->nextFrame();
  EXPECT_EQ(frameDuringAction, 3) << "advance one frame enters the frame like a move";
  EXPECT_FALSE(root->isPlaying());
}

TEST_F(PlayheadTest, ActionThatPlaysOrStopsWinsOverTheMove) {
  auto root = showActionRoot(tp, kFiveFrames, [](ActionClip& c) {
    c.on(2, [&c] { c.stop(); });
    c.on(4, [&c] { c.play(); });
  });
  root->gotoAndStop(4);
  EXPECT_TRUE(root->isPlaying()) << "a play in the entered frame's action wins over the stop";
  root->nextFrame();
  root->gotoAndStop(3);
  root->nextFrame();
  EXPECT_EQ(root->currentFrame(), 4);
  EXPECT_TRUE(root->isPlaying());

  root->gotoAndPlay(2);
  EXPECT_FALSE(root->isPlaying()) << "a stop in the entered frame's action wins over the play";
  EXPECT_EQ(root->currentFrame(), 2);
}

TEST_F(PlayheadTest, ActionPlayingAfterAStoppingMoveKeepsTheClipMovingOnTicks) {
  auto root = showActionRoot(tp, kFiveFrames, [](ActionClip& c) { c.on(2, [&c] { c.play(); }); });
  root->gotoAndStop(2);
  tp.stage->tick();  // the root was created since the last tick
  tp.stage->tick();
  EXPECT_EQ(root->currentFrame(), 3);
}

TEST_F(PlayheadTest, AdvanceOnTheLastFrameStaysStoppedAndRunsNoAction) {
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) {
    c.traceFrames(trace, "root", {5});
    c.on(1, [&] { trace.push_back("root:1"); });
  });
  trace.clear();
  root->gotoAndPlay(5);
  ASSERT_EQ(trace, Trace{"root:5"});
  root->nextFrame();
  EXPECT_EQ(root->currentFrame(), 5);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(trace, Trace{"root:5"}) << "no action, not even the last frame's again";
}

TEST_F(PlayheadTest, PlayingClipGoesOnFromItsLastFrameToFrameOne) {
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) { c.traceFrames(trace, "root", {1, 5}); });
  root->gotoAndPlay(5);
  trace.clear();
  tp.stage->tick();  // created since the last tick: not moved
  EXPECT_EQ(root->currentFrame(), 5);
  tp.stage->tick();
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_EQ(trace, Trace{"root:1"});
}

TEST_F(PlayheadTest, StoppedClipDoesNotMoveOnTicks) {
  auto root = showActionRoot(tp, kFiveFrames, [](ActionClip& c) { c.on(1, [&c] { c.stop(); }); });
  for (int i = 0; i < 4; ++i) tp.stage->tick();
  EXPECT_EQ(root->currentFrame(), 1);
  root->play();
  tp.stage->tick();
  EXPECT_EQ(root->currentFrame(), 2);
}

TEST_F(PlayheadTest, MovesOutsideTheTimelineLandOnItsEnds) {
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) { c.traceFrames(trace, "root", {1, 5}); });
  trace.clear();
  root->gotoAndStop(99);
  root->gotoAndStop(-3);
  EXPECT_EQ(trace, (Trace{"root:5", "root:1"}));
}

TEST_F(PlayheadTest, MissingInstanceEndsTheActionAndKeepsTheStepsBefore) {
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) {
    c.on(2, [&] {
      trace.push_back("before");
      c.stop();
      c.instance("btn_absent");
      trace.push_back("after");
      c.play();
    });
    c.on(3, [&] { trace.push_back("root:3"); });
  });
  root->gotoAndPlay(2);
  EXPECT_EQ(trace, Trace{"before"});
  EXPECT_FALSE(root->isPlaying()) << "the stop made before the missing instance stands";
  root->gotoAndStop(3);
  EXPECT_EQ(trace, (Trace{"before", "root:3"})) << "the runtime goes on after the interrupted action";
  EXPECT_TRUE(tp.diagnostics.messages.empty()) << "nothing is reported";
}

TEST_F(PlayheadTest, ActionMovingItsOwnClipRunsTheNewFramesAction) {
  auto root = showActionRoot(tp, kFiveFrames, [&](ActionClip& c) {
    c.on(2, [&c] { c.gotoAndStop(4); });
    c.traceFrames(trace, "root", {4});
  });
  root->gotoAndPlay(2);
  EXPECT_EQ(root->currentFrame(), 4);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(trace, Trace{"root:4"});
}

}  // namespace
}  // namespace rs::test
