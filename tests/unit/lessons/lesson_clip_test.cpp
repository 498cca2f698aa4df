#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "lessons/lesson_clip.h"
#include "tests/fakes/recorded_state.h"
#include "tests/unit/lessons/lesson_fixture.h"

namespace rs::test {
namespace {

std::set<int> framesWithActions() {
  std::set<int> frames{2, 255, 260};
  for (int exercise = 1; exercise <= 25; ++exercise) {
    for (int frame = 10 * exercise - 5; frame <= 10 * exercise; ++frame) frames.insert(frame);
  }
  return frames;
}

TEST_F(LessonTest, ConstructionBindsExactlyTheFrameTableAndNothingElse) {
  load();
  auto made = std::dynamic_pointer_cast<LessonClip>(picker->construct("mc_rit_3"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->frameActionCount(), 153u);
  const std::set<int> expected = framesWithActions();
  for (int frame = 1; frame <= 300; ++frame) {
    EXPECT_EQ(made->hasFrameAction(frame), expected.count(frame) == 1) << "frame " << frame;
  }
  EXPECT_TRUE(std::isnan(made->score()));
  EXPECT_EQ(made->currentFrame(), 1);
  EXPECT_FALSE(made->hasStarted());
  EXPECT_TRUE(made->children().empty());
  EXPECT_TRUE(platform.ads.calls().empty());
  EXPECT_EQ(platform.sound.stopAllCalls, 0);
}

// Entering each frame playing shows which actions stop: the start screen,
// the waiting frames of exercises 2 to 25, every answer step 1 and the end
// frame hold by their own stop; frame 5, answer steps 2 to 4 and the frames
// without action hold only because the moves into them stop.
TEST_F(LessonTest, ExactlyTheFiftyOneFramesThatMustHoldByThemselvesStop) {
  load();
  open();
  std::set<int> stopping{2, 255};
  for (int exercise = 1; exercise <= 25; ++exercise) {
    if (exercise > 1) stopping.insert(LessonClip::waitingFrame(exercise));
    stopping.insert(LessonClip::answerStepFrame(exercise, 1));
  }
  ASSERT_EQ(stopping.size(), 51u);
  for (int frame = 1; frame <= 270; ++frame) {
    if (frame == LessonClip::kClosingFrame) continue;
    lesson->gotoAndPlay(frame);
    EXPECT_EQ(lesson->isPlaying(), stopping.count(frame) == 0) << "frame " << frame;
  }
}

TEST_F(LessonTest, OpeningPlaysFromFrameOneIntoTheStartScreen) {
  load();
  lesson = std::dynamic_pointer_cast<LessonClip>(picker->construct("mc_rit_3"));
  picker->addChild(lesson);
  picker->gotoAndStop(15);
  EXPECT_EQ(lesson->currentFrame(), 1);
  EXPECT_TRUE(lesson->isPlaying());
  EXPECT_TRUE(std::isnan(lesson->score()));

  settle();
  EXPECT_EQ(lesson->currentFrame(), 2);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_EQ(lesson->score(), 0);
  EXPECT_EQ(platform.sound.stopAllCalls, 1);
  EXPECT_EQ(picker->currentFrame(), 15);
  EXPECT_TRUE(lessonIsChildOfPicker());
  EXPECT_TRUE(lesson->instance(LessonClip::kPlayButton).hasHandlers());
  EXPECT_TRUE(lesson->instance(LessonClip::kCloseButton).hasHandlers());
  tick(5);
  EXPECT_EQ(lesson->currentFrame(), 2);
}

TEST_F(LessonTest, ScoreIsReportedAsNullUntilTheStartScreen) {
  load();
  lesson = std::dynamic_pointer_cast<LessonClip>(picker->construct("mc_rit_3"));
  RecordedState before;
  lesson->reportState(before);
  EXPECT_TRUE(std::isnan(before.numbers.at("score")));

  picker->addChild(lesson);
  settle();
  playTo(6);
  press("clip_1_1");
  RecordedState after;
  lesson->reportState(after);
  EXPECT_EQ(after.numbers.at("score"), 1);
}

TEST_F(LessonTest, PlayButtonGoesToTheFirstWaitingFrameAndStops) {
  load();
  open();
  press(LessonClip::kPlayButton);
  EXPECT_EQ(lesson->currentFrame(), 5);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_EQ(lesson->score(), 0);
  EXPECT_TRUE(lesson->instance(LessonClip::kBackButton).hasHandlers());
  tick(5);
  EXPECT_EQ(lesson->currentFrame(), 5);
}

TEST_F(LessonTest, AdvancesFromTheStartScreenRunNothingUntilFrameFive) {
  load();
  open();
  lesson->nextFrame();
  EXPECT_EQ(lesson->currentFrame(), 3);
  lesson->nextFrame();
  EXPECT_EQ(lesson->currentFrame(), 4);
  lesson->nextFrame();
  EXPECT_EQ(lesson->currentFrame(), 5);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_TRUE(lesson->instance(LessonClip::kBackButton).hasHandlers());
  EXPECT_EQ(platform.sound.stopAllCalls, 1);
}

TEST_F(LessonTest, ErrorButtonIsFirstWiredOnEnteringFrameSix) {
  LessonLayout layout;
  layout.errorButton = Span{5, 254};
  load(layout);
  open();
  press(LessonClip::kPlayButton);
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 5);

  lesson->nextFrame();
  EXPECT_EQ(lesson->currentFrame(), 6);
  EXPECT_FALSE(lesson->isPlaying());
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 7);
  EXPECT_EQ(lesson->score(), 0);
}

// One exercise is five one-frame advances; the play frame then plays the
// lesson into the next waiting frame, where it stops again.
TEST_F(LessonTest, EachExerciseTakesFiveAdvancesAndTheLessonOneHundredTwentyFive) {
  load();
  open();
  press(LessonClip::kPlayButton);
  lesson->nextFrame();  // frame 5 to 6: the error button is wired from frame 6 on
  int advances = 1;
  std::vector<int> restingFrames;
  while (lesson->currentFrame() < 255 && advances < 200) {
    if (lesson->isPlaying()) {
      tick();
      if (!lesson->isPlaying()) restingFrames.push_back(lesson->currentFrame());
      continue;
    }
    int before = lesson->currentFrame();
    press(LessonClip::kErrorButton);
    ++advances;
    ASSERT_EQ(lesson->currentFrame(), before + 1);
    if (advances % 5 == 0) {
      EXPECT_EQ(lesson->currentFrame(), LessonClip::playFrame(advances / 5));
      EXPECT_TRUE(lesson->isPlaying());
    } else {
      EXPECT_FALSE(lesson->isPlaying()) << "frame " << lesson->currentFrame();
    }
  }
  EXPECT_EQ(advances, 125);
  EXPECT_EQ(lesson->currentFrame(), 255);
  EXPECT_FALSE(lesson->isPlaying());
  std::vector<int> expected;
  for (int exercise = 2; exercise <= 25; ++exercise) expected.push_back(LessonClip::waitingFrame(exercise));
  expected.push_back(255);
  EXPECT_EQ(restingFrames, expected);
  EXPECT_EQ(lesson->score(), 0);
}

TEST_F(LessonTest, AnAdvanceWhilePlayingStopsOnTheNextFrame) {
  load();
  open();
  playTo(9);
  press(LessonClip::kErrorButton);
  ASSERT_EQ(lesson->currentFrame(), 10);
  ASSERT_TRUE(lesson->isPlaying());
  tick();
  ASSERT_EQ(lesson->currentFrame(), 11);
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 12);
  EXPECT_FALSE(lesson->isPlaying());
  tick(10);
  EXPECT_EQ(lesson->currentFrame(), 12);
  press(LessonClip::kErrorButton, 2);
  EXPECT_EQ(lesson->currentFrame(), 14);
  EXPECT_FALSE(lesson->isPlaying());
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 15);
  EXPECT_FALSE(lesson->isPlaying());
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 16);
  EXPECT_TRUE(lesson->instance("clip_2_1").hasHandlers());
}

TEST_F(LessonTest, EveryAnswerStepWiresItsOwnTarget) {
  load();
  open();
  playTo(6);
  for (int exercise = 1; exercise <= 25; ++exercise) {
    for (int step = 1; step <= 4; ++step) {
      stepTo(LessonClip::answerStepFrame(exercise, step));
      ASSERT_EQ(lesson->currentFrame(), LessonClip::answerStepFrame(exercise, step));
      EXPECT_FALSE(lesson->isPlaying());
      press(LessonClip::answerTargetName(exercise, step));
    }
  }
  EXPECT_EQ(lesson->score(), 100);
  EXPECT_EQ(scoreTextShown(), "100");
}

struct PointCase {
  int presses;
  const char* shown;
};

class LessonPoints : public LessonTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(LessonPoints, EachPressAddsOnePointAndShowsItsDigitsWithoutMoving) {
  load();
  open();
  playTo(6);
  press("clip_1_1", GetParam().presses);
  EXPECT_EQ(lesson->score(), GetParam().presses);
  EXPECT_EQ(scoreTextShown(), GetParam().shown);
  EXPECT_EQ(lesson->currentFrame(), 6);
  EXPECT_FALSE(lesson->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Counts, LessonPoints,
                         ::testing::Values(PointCase{1, "1"}, PointCase{2, "2"}, PointCase{81, "81"},
                                           PointCase{101, "101"}));

TEST(LessonScoreText, IsTheWholeNumberInPlainDigits) {
  EXPECT_EQ(LessonClip::scoreText(0), "0");
  EXPECT_EQ(LessonClip::scoreText(100), "100");
  EXPECT_EQ(LessonClip::scoreText(1e16), "10000000000000000");
}

TEST_F(LessonTest, ErrorButtonAddsNoPointAndLeavesTheText) {
  load();
  open();
  playTo(6);
  press("clip_1_1");
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 7);
  EXPECT_EQ(lesson->score(), 1);
  EXPECT_EQ(scoreTextShown(), "1");
}

struct PassCase {
  int points;
  int restsOn;
};

class LessonPassMark : public LessonTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(LessonPassMark, EndFramePassesOnlyAboveEighty) {
  load();
  open();
  playTo(6);
  press("clip_1_1", GetParam().points);
  int soundStopsBefore = platform.sound.stopAllCalls;
  stepTo(255);
  EXPECT_EQ(lesson->currentFrame(), GetParam().restsOn);
  EXPECT_FALSE(lesson->isPlaying());
  tick(5);
  EXPECT_EQ(lesson->currentFrame(), GetParam().restsOn);
  // The jump to the pass screen runs nothing of the frames between.
  EXPECT_EQ(platform.sound.stopAllCalls, soundStopsBefore);
  EXPECT_TRUE(platform.ads.calls().empty());
  EXPECT_TRUE(lessonIsChildOfPicker());
  EXPECT_EQ(picker->currentFrame(), 15);
}

INSTANTIATE_TEST_SUITE_P(Scores, LessonPassMark,
                         ::testing::Values(PassCase{0, 255}, PassCase{80, 255}, PassCase{81, 270}, PassCase{101, 270}));

TEST_F(LessonTest, BackButtonRestartsWithScoreZeroAndLeavesTheShownText) {
  LessonLayout layout;
  layout.playButton = Span{2, 5};
  layout.backButton = Span{5, 254};
  layout.scoreText = Span{2, 270};
  load(layout);
  open();
  playTo(6);
  press("clip_1_1", 2);
  press(LessonClip::kErrorButton);
  press("clip_1_2");
  ASSERT_EQ(scoreTextShown(), "3");
  int soundStops = platform.sound.stopAllCalls;

  press(LessonClip::kBackButton);
  EXPECT_EQ(lesson->currentFrame(), 2);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_EQ(lesson->score(), 0);
  EXPECT_EQ(scoreTextShown(), "3");
  EXPECT_EQ(platform.sound.stopAllCalls, soundStops + 1);

  // Entered again, the start screen and frame 6 add no second handler.
  playTo(6);
  press(LessonClip::kBackButton);
  playTo(6);
  EXPECT_EQ(lesson->instance(LessonClip::kCloseButton).handlerCount(), 1u);
  EXPECT_EQ(lesson->instance(LessonClip::kErrorButton).handlerCount(), 1u);
  press("clip_1_1");
  EXPECT_EQ(scoreTextShown(), "1");
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 7);
}

// A step that names an instance absent from the frame ends its action or
// handler there; the steps already made stand.
TEST_F(LessonTest, MissingScoreTextCountsThePointWithoutShowingIt) {
  LessonLayout layout;
  layout.scoreText = Span{7, 270};
  load(layout);
  open();
  playTo(6);
  press("clip_1_1");
  EXPECT_EQ(lesson->score(), 1);
  press(LessonClip::kErrorButton);
  EXPECT_EQ(scoreTextShown(), "authored");
  press("clip_1_2");
  EXPECT_EQ(scoreTextShown(), "2");
}

TEST_F(LessonTest, MissingFirstTargetLeavesTheErrorButtonUnwired) {
  LessonLayout layout;
  layout.missingTargets = {{1, 1}};
  load(layout);
  open();
  playTo(6);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_FALSE(lesson->instance(LessonClip::kErrorButton).hasHandlers());
  press(LessonClip::kErrorButton);
  EXPECT_EQ(lesson->currentFrame(), 6);
}

TEST_F(LessonTest, MissingPlayButtonLeavesTheCloseButtonUnwired) {
  LessonLayout layout;
  layout.playButton.reset();
  load(layout);
  open();
  EXPECT_EQ(lesson->currentFrame(), 2);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_EQ(lesson->score(), 0);
  EXPECT_EQ(platform.sound.stopAllCalls, 1);
  press(LessonClip::kCloseButton);
  EXPECT_EQ(lesson->currentFrame(), 2);
  EXPECT_TRUE(lessonIsChildOfPicker());
  EXPECT_EQ(picker->currentFrame(), 15);
}

TEST_F(LessonTest, ALessonWithoutParentIgnoresItsCloseButton) {
  lesson = std::dynamic_pointer_cast<LessonClip>(platform.show(lessonMovie({"mc_rit_3"}, {}, "mc_rit_3")));
  ASSERT_TRUE(lesson);
  settle();
  ASSERT_EQ(lesson->currentFrame(), 2);
  press(LessonClip::kCloseButton);
  EXPECT_EQ(lesson->currentFrame(), 2);
  EXPECT_TRUE(platform.ads.calls().empty());
}

TEST_F(LessonTest, OpeningAgainGivesANewLessonWithItsScoreUnsetUntilItsStartScreen) {
  load();
  open();
  playTo(6);
  press("clip_1_1", 85);
  press(LessonClip::kCloseButton);
  std::weak_ptr<LessonClip> first = lesson;
  lesson.reset();
  EXPECT_TRUE(first.expired());

  lesson = std::dynamic_pointer_cast<LessonClip>(picker->construct("mc_rit_3"));
  picker->addChild(lesson);
  picker->gotoAndStop(15);
  EXPECT_EQ(lesson->currentFrame(), 1);
  EXPECT_TRUE(std::isnan(lesson->score()));
  settle();
  EXPECT_EQ(lesson->currentFrame(), 2);
  EXPECT_EQ(lesson->score(), 0);
}

}  // namespace
}  // namespace rs::test
