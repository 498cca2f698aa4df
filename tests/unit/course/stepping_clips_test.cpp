#include <string>
#include <vector>

#include "course/advance_clip.h"
#include "course/step_counter_clip.h"
#include "course/answer_clip.h"
#include "tests/unit/course/course_fixture.h"

namespace rs::test {
namespace {

using Frames = std::vector<int>;

// A parent of 12 frames holding one stepping clip named "stepper" on frames
// 1..spanLast.
std::string parentHolding(const std::string& stepperClass, const std::string& stepperSymbol,
                          int spanLast = RecordingParent::kFrames) {
  return movieJson("Parent",
                   R"("Parent":)" +
                       clipSymbol(RecordingParent::kFrames, placement("stepper", stepperClass, 1, spanLast, 1)) +
                       ",\"" + stepperClass + "\":" + stepperSymbol + "," + pressableSymbols());
}

struct AdvanceClipCase {
  int spanLast;   // the advance clip's placement on its parent
  int playFrame;  // a parent frame whose action plays
  friend void PrintTo(const AdvanceClipCase& c, std::ostream* out) {
    *out << "span 1.." << c.spanLast << ", parent plays on " << c.playFrame;
  }
};

class AdvanceClipTest : public CourseTest, public ::testing::WithParamInterface<AdvanceClipCase> {};

TEST_P(AdvanceClipTest, A1_225StepsItsParentOnceOnEnteringFrame25) {
  const AdvanceClipCase c = GetParam();
  RecordingParent& parent = showParent(parentHolding("A1_225", clipSymbol(30), c.spanLast), c.playFrame);
  auto& stepper = child<AdvanceClip>(parent, "stepper");
  std::weak_ptr<DisplayObject> weakStepper = stepper.weak_from_this();

  ASSERT_TRUE(tickUntil(stepper, 24));
  EXPECT_EQ(parent.steps(), Frames{}) << "frames 1 to 24 do nothing";
  tp.stage->tick();
  EXPECT_EQ(parent.steps(), Frames{2});
  EXPECT_EQ(parent.currentFrame(), 2);
  EXPECT_EQ(parent.isPlaying(), c.playFrame == 2) << "the entered frame's action decides";
  if (c.playFrame == 2) return;

  EXPECT_EQ(weakStepper.expired(), c.spanLast < 2) << "its step can end its own placement";
  ticks(60);
  EXPECT_EQ(parent.steps(), Frames{2}) << "exactly once";
  if (auto still = weakStepper.lock()) {
    EXPECT_EQ(static_cast<Clip&>(*still).currentFrame(), AdvanceClip::kStepFrame);
    EXPECT_FALSE(static_cast<Clip&>(*still).isPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, AdvanceClipTest,
                         ::testing::Values(AdvanceClipCase{RecordingParent::kFrames, 0}, AdvanceClipCase{1, 0},
                                           AdvanceClipCase{RecordingParent::kFrames, 2}));

TEST_F(CourseTest, AStepWithoutAParentDoesNothing) {
  // As a movie's main timeline: no parent clip at all.
  root = tp.show(movieJson("A1_225", R"("A1_225":)" + clipSymbol(30)));
  ASSERT_TRUE(tickUntil(*root, 25));
  ticks(10);
  EXPECT_EQ(root->currentFrame(), 25);
  EXPECT_FALSE(root->isPlaying());

  // Detached, driven by hand.
  auto movie = tp.parse(movieJson("ABDE_277", R"("ABDE_277":)" + clipSymbol(20)));
  auto loose = tp.make(movie, "ABDE_277");
  loose->gotoAndStop(StepCounterClip::kStepFrame);
  EXPECT_EQ(loose->currentFrame(), StepCounterClip::kStepFrame);
  EXPECT_FALSE(loose->isPlaying());
}

TEST_F(CourseTest, AStepOnTheParentsLastFrameLeavesItThereStoppedWithNoAction) {
  RecordingParent& parent = showParent(parentHolding("A1_225", clipSymbol(30)));
  auto& stepper = child<AdvanceClip>(parent, "stepper");
  parent.gotoAndStop(RecordingParent::kFrames);
  ASSERT_TRUE(tickUntil(stepper, 25));
  EXPECT_EQ(parent.steps(), Frames{RecordingParent::kFrames}) << "only the move made by the test";
  EXPECT_EQ(parent.currentFrame(), RecordingParent::kFrames);
  EXPECT_FALSE(parent.isPlaying());
}

class StepCounterClipTest : public CourseTest, public ::testing::WithParamInterface<int> {};

// Steps that a clip placed in it would give: advance one frame and stop.
TEST_P(StepCounterClipTest, HoldsOn15AndTurnsFourStepsIntoOneForItsParent) {
  const int stepsReceived = GetParam();
  RecordingParent& parent = showParent(parentHolding("ABDE_277", clipSymbol(22)));
  auto& counter = child<StepCounterClip>(parent, "stepper");
  ASSERT_TRUE(tickUntil(counter, StepCounterClip::kHoldFrame));
  ticks(30);
  EXPECT_EQ(counter.currentFrame(), StepCounterClip::kHoldFrame) << "its own code never leaves frame 15";

  for (int step = 1; step <= stepsReceived; ++step) {
    counter.nextFrame();
    ticks(3);
    EXPECT_EQ(counter.currentFrame(), StepCounterClip::kHoldFrame + step);
    EXPECT_FALSE(counter.isPlaying());
  }
  EXPECT_EQ(parent.steps(), stepsReceived >= 4 ? Frames{2} : Frames{});
}

INSTANTIATE_TEST_SUITE_P(StepsFrom15, StepCounterClipTest, ::testing::Values(0, 1, 2, 3, 4, 6));

class StepCounterClipEarlyStepTest : public CourseTest, public ::testing::WithParamInterface<int> {};

TEST_P(StepCounterClipEarlyStepTest, AStepWhilePlayingStopsItThereAndEveryFrameThenNeedsOne) {
  const int steppedFrom = GetParam();
  RecordingParent& parent = showParent(parentHolding("ABDE_277", clipSymbol(22)));
  auto& counter = child<StepCounterClip>(parent, "stepper");
  ASSERT_TRUE(tickUntil(counter, steppedFrom));
  counter.nextFrame();
  ticks(20);
  EXPECT_EQ(counter.currentFrame(), steppedFrom + 1);
  while (counter.currentFrame() < StepCounterClip::kStepFrame - 1) counter.nextFrame();
  EXPECT_EQ(parent.steps(), Frames{});
  counter.nextFrame();
  EXPECT_EQ(parent.steps(), Frames{2});
}

INSTANTIATE_TEST_SUITE_P(PlayingFrames, StepCounterClipEarlyStepTest, ::testing::Values(1, 7, 14));

struct AnswerClipCase {
  const char* className;
  char letter;
  friend void PrintTo(const AnswerClipCase& c, std::ostream* out) { *out << c.className; }
};

// An answer clip of 12 frames whose inner button and a decoration both span
// all its frames, placed on a RecordingParent.
class AnswerClipTest : public CourseTest, public ::testing::WithParamInterface<AnswerClipCase> {
 protected:
  AnswerClip& showAnswerClip() {
    const AnswerClipCase c = GetParam();
    innerButton = std::string("btn_play_resp_") + c.letter;
    std::string answer =
        clipSymbol(12, placement("decor", "box_clip", 1, 12, 1, 30, 0) + "," + placement(innerButton, "btn", 1, 12, 2));
    RecordingParent& p = showParent(parentHolding(c.className, answer));
    parent = &p;
    return child<AnswerClip>(p, "stepper");
  }
  void pressInner(AnswerClip& answer) { press(answer, innerButton); }

  std::string innerButton;
  RecordingParent* parent = nullptr;
};

TEST_P(AnswerClipTest, WaitsForItsInnerButtonAndStepsItsParentOnFrame10) {
  AnswerClip& answer = showAnswerClip();
  EXPECT_EQ(answer.innerButtonName(), innerButton);
  EXPECT_EQ(answer.className(), GetParam().className);
  ticks(30);
  EXPECT_EQ(answer.currentFrame(), 1);
  press(answer, "decor");
  ticks(30);
  EXPECT_EQ(answer.currentFrame(), 1) << "only the inner button plays it";
  EXPECT_EQ(parent->steps(), Frames{});

  pressInner(answer);
  EXPECT_EQ(answer.currentFrame(), 2);
  EXPECT_TRUE(answer.isPlaying());
  ASSERT_TRUE(tickUntil(answer, 9));
  EXPECT_EQ(parent->steps(), Frames{});
  tp.stage->tick();
  EXPECT_EQ(parent->steps(), Frames{2});
  EXPECT_TRUE(answer.isPlaying()) << "it plays on after its step";

  ASSERT_TRUE(tickUntil(answer, 1));
  ticks(30);
  EXPECT_EQ(answer.currentFrame(), 1) << "waits again after playing round";
  EXPECT_EQ(parent->steps(), Frames{2});
  EXPECT_EQ(answer.instance(innerButton).handlerCount(), 1u);
}

TEST_P(AnswerClipTest, ASecondPressBefore10DelaysTheOneStepAndAPressAfter10GivesAnother) {
  AnswerClip& answer = showAnswerClip();
  pressInner(answer);
  ASSERT_TRUE(tickUntil(answer, 7));
  pressInner(answer);
  EXPECT_EQ(answer.currentFrame(), 2);
  ASSERT_TRUE(tickUntil(answer, 9));
  EXPECT_EQ(parent->steps(), Frames{});
  ASSERT_TRUE(tickUntil(answer, 11));
  EXPECT_EQ(parent->steps(), Frames{2});

  pressInner(answer);
  ASSERT_TRUE(tickUntil(answer, 10));
  EXPECT_EQ(parent->steps(), (Frames{2, 3}));
}

TEST_P(AnswerClipTest, APressOnTheInnerButtonAlsoReachesHandlersOfTheAnswerClipItself) {
  AnswerClip& answer = showAnswerClip();
  static constexpr char tag = 0;
  int pressesOnAnswerClip = 0;
  answer.addHandler(HandlerKey{&tag, 0}, [&] { ++pressesOnAnswerClip; });
  pressInner(answer);
  EXPECT_EQ(pressesOnAnswerClip, 1);
  EXPECT_EQ(answer.currentFrame(), 2);
}

INSTANTIATE_TEST_SUITE_P(Classes, AnswerClipTest,
                         ::testing::Values(AnswerClipCase{"ARESP_2_291", 'A'}, AnswerClipCase{"BRESP_2_292", 'B'},
                                           AnswerClipCase{"D6RESP_62", 'D'}, AnswerClipCase{"ERESP_160", 'E'},
                                           AnswerClipCase{"GRESP_2_288", 'G'}),
                         [](const auto& info) { return std::string(info.param.className); });

TEST_F(CourseTest, AnAnswerClipWithAnotherLettersButtonNeverPlays) {
  std::string answer = clipSymbol(12, placement("btn_play_resp_B", "btn", 1, 12, 1));
  RecordingParent& parent = showParent(parentHolding("ARESP_2_291", answer));
  auto& clip = child<AnswerClip>(parent, "stepper");
  press(clip, "btn_play_resp_B");
  ticks(30);
  EXPECT_EQ(clip.currentFrame(), 1);
  EXPECT_EQ(parent.steps(), Frames{});
}

}  // namespace
}  // namespace rs::test
