// The pure parts of the desktop loop: letterboxing, frame pacing and the
// replayed script.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/printable_text.h"
#include "frontends/sdl/frame_pacer.h"
#include "frontends/sdl/script_replay.h"
#include "frontends/sdl/view_transform.h"

namespace rs {
namespace {

TEST(ViewTransform, FitsTheStageAndCentresItBetweenBars) {
  struct Case {
    int pixelW, pixelH;
    double scale, offsetX, offsetY;
  };
  // A 480x800 stage.
  const Case cases[] = {
      {480, 800, 1.0, 0, 0},     // same size
      {960, 1600, 2.0, 0, 0},    // high DPI: twice the pixels
      {1000, 800, 1.0, 260, 0},  // wider: bars left and right
      {480, 1000, 1.0, 0, 100},  // taller: bars above and below
      {240, 800, 0.5, 0, 200},   // narrower: shrunk, bars above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixelW) + "x" + std::to_string(c.pixelH));
    ViewTransform view(480, 800, c.pixelW, c.pixelH);
    EXPECT_DOUBLE_EQ(view.scale(), c.scale);
    EXPECT_DOUBLE_EQ(view.offsetX(), c.offsetX);
    EXPECT_DOUBLE_EQ(view.offsetY(), c.offsetY);
    Point corner = view.toPixels({480, 800});
    EXPECT_DOUBLE_EQ(corner.x, c.pixelW - c.offsetX);
    EXPECT_DOUBLE_EQ(corner.y, c.pixelH - c.offsetY);
    Point back = view.toStage(view.toPixels({123, 456}));
    EXPECT_DOUBLE_EQ(back.x, 123);
    EXPECT_DOUBLE_EQ(back.y, 456);
  }
  ViewTransform wide(480, 800, 1000, 800);
  EXPECT_FALSE(wide.insideStage(wide.toStage({100, 400}))) << "a point on the left bar";
  EXPECT_TRUE(wide.insideStage(wide.toStage({500, 400})));
}

TEST(FramePacer, WaitsUntilEachTickAndNeverBurstsAfterAStall) {
  FramePacer pacer(25, 0);  // 40 ms a tick
  EXPECT_FALSE(pacer.due(39'999));
  EXPECT_EQ(pacer.waitMillis(0), 40u);
  EXPECT_EQ(pacer.waitMillis(39'500), 1u) << "rounded up, never a busy wait just short of the tick";
  EXPECT_TRUE(pacer.due(40'000));
  EXPECT_EQ(pacer.waitMillis(40'000), 0u);
  pacer.ticked(41'000);
  EXPECT_EQ(pacer.waitMillis(41'000), 39u) << "the schedule, not the late tick, sets the next one";
  // Stalled for a second: one tick now, then the period again.
  pacer.ticked(1'000'000);
  EXPECT_FALSE(pacer.due(1'000'001));
  EXPECT_EQ(pacer.waitMillis(1'000'000), 40u);
}

TEST(ScriptReplay, KeepsPressesTapsAndTicksInOrderAndReportsBadLines) {
  std::istringstream script(
      "# replay\n"
      "tick 2\n"
      "press start_btn\n"
      "state\n"
      "ad dismiss\n"
      "sounds\n"
      "tap 10.5 20\n"
      "tick many\n"
      "press\n"
      "jump 3\n"
      "state now\n"
      "tick\n"
      "quit\n"
      "press after_quit\n");
  std::vector<std::string> problems;
  ScriptReplay replay(script, "s.txt", problems);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0], "s.txt:8: tick takes a number of ticks from 0 to 1000000");
  EXPECT_EQ(problems[1], "s.txt:9: press takes one instance name");
  EXPECT_EQ(problems[2], "s.txt:10: unknown command jump 3");
  EXPECT_EQ(problems[3], "s.txt:11: unknown command state now");

  using Kind = ScriptReplay::Step::Kind;
  ASSERT_FALSE(replay.done());
  EXPECT_EQ(replay.next().kind, Kind::Tick);
  replay.consumeTick();
  EXPECT_EQ(replay.next().kind, Kind::Tick) << "one of two ticks left";
  replay.consumeTick();
  ASSERT_EQ(replay.next().kind, Kind::Press);
  EXPECT_EQ(replay.next().name, "start_btn");
  replay.pop();
  ASSERT_EQ(replay.next().kind, Kind::Tap);
  EXPECT_DOUBLE_EQ(replay.next().x, 10.5);
  EXPECT_DOUBLE_EQ(replay.next().y, 20);
  replay.pop();
  EXPECT_EQ(replay.next().kind, Kind::Tick);
  replay.consumeTick();
  EXPECT_TRUE(replay.done());
}

TEST(ScriptReplay, EchoedWordsHaveTheirControlCharactersEscapedAndAreCut) {
  std::istringstream script("\x1b[31mjump\n" + std::string(300, 'j') + "\n");
  std::vector<std::string> problems;
  ScriptReplay replay(script, "s.txt", problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "s.txt:1: unknown command \\x1b[31mjump");
  EXPECT_EQ(problems[1], "s.txt:2: unknown command " + std::string(kMaxEchoedText, 'j') + "...");
}

}  // namespace
}  // namespace rs
