#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lessons/lesson_clip.h"
#include "tests/unit/lessons/lesson_fixture.h"

namespace rs::test {
namespace {

using Calls = std::vector<std::string>;

enum class Where { StartScreen, AnswerStep, PlayedFrame, EndFrame, PassScreen };

const char* whereName(Where where) {
  switch (where) {
    case Where::StartScreen: return "StartScreen";
    case Where::AnswerStep: return "AnswerStep";
    case Where::PlayedFrame: return "PlayedFrame";
    case Where::EndFrame: return "EndFrame";
    case Where::PassScreen: return "PassScreen";
  }
  return "?";
}

struct CloseCase {
  Where where;
  const char* lessonClass;
  bool interstitialReady;
  Calls adCalls;
};

std::string closeCaseName(const ::testing::TestParamInfo<CloseCase>& info) {
  return std::string(whereName(info.param.where)) + "_" + info.param.lessonClass +
         (info.param.interstitialReady ? "_ready" : "_none");
}

class LessonClose : public LessonTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void goTo(Where where) {
    switch (where) {
      case Where::StartScreen: break;
      case Where::AnswerStep: playTo(7); break;
      case Where::PlayedFrame:
        playTo(12);
        ASSERT_TRUE(lesson->isPlaying());
        break;
      case Where::EndFrame: playTo(255); break;
      case Where::PassScreen:
        playTo(6);
        press("clip_1_1", 81);
        stepTo(255);
        ASSERT_EQ(lesson->currentFrame(), 270);
        break;
    }
  }
};

// The picker moves first, then the lesson's closing frame stops all sounds,
// makes the ad calls of its class and removes the lesson, all in one press.
TEST_P(LessonClose, CloseButtonSendsThePickerBackThenClosesTheLesson) {
  const CloseCase& c = GetParam();
  load();
  open(c.lessonClass);
  goTo(c.where);
  const int pressedOn = lesson->currentFrame();
  const int soundStops = platform.sound.stopAllCalls;
  const int listEntries = picker->lessonListEntries;
  platform.ads.interstitialReady = c.interstitialReady;
  ASSERT_TRUE(platform.ads.calls().empty());

  bool childOnList = false;
  int lessonFrameOnList = 0;
  int soundStopsOnList = -1;
  std::size_t adCallsOnList = 99;
  picker->onLessonList = [&] {
    childOnList = lessonIsChildOfPicker();
    lessonFrameOnList = lesson->currentFrame();
    soundStopsOnList = platform.sound.stopAllCalls;
    adCallsOnList = platform.ads.calls().size();
  };

  press(LessonClip::kCloseButton);

  EXPECT_EQ(picker->lessonListEntries, listEntries + 1);
  EXPECT_TRUE(childOnList);
  EXPECT_EQ(lessonFrameOnList, pressedOn);
  EXPECT_EQ(soundStopsOnList, soundStops);
  EXPECT_EQ(adCallsOnList, 0u);

  EXPECT_EQ(picker->currentFrame(), 1);
  EXPECT_FALSE(picker->isPlaying());
  EXPECT_FALSE(lessonIsChildOfPicker());
  EXPECT_EQ(lesson->parent(), nullptr);
  EXPECT_EQ(lesson->currentFrame(), 260);
  EXPECT_FALSE(lesson->isPlaying());
  EXPECT_EQ(platform.sound.stopAllCalls, soundStops + 1);
  EXPECT_EQ(platform.ads.takeCalls(), c.adCalls);
}

const Calls kShown{"ready -> yes", "show-interstitial"};
const Calls kQueryOnly{"ready -> no"};
const Calls kNone{};

std::vector<CloseCase> closeCases() {
  std::vector<CloseCase> cases;
  for (Where where : {Where::StartScreen, Where::AnswerStep, Where::PlayedFrame, Where::EndFrame, Where::PassScreen}) {
    cases.push_back({where, "mc_rit_3", true, kShown});
    cases.push_back({where, "mc_rit_3", false, kQueryOnly});
    cases.push_back({where, "mc_rit_1", true, kNone});
    cases.push_back({where, "mc_rit_1", false, kNone});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Roads, LessonClose, ::testing::ValuesIn(closeCases()), closeCaseName);

// The close handler's own press removes the lesson: it must live until the
// handler returns and be gone afterwards (checked under the sanitizers).
TEST_F(LessonTest, ALessonClosedByItsOwnButtonIsReleasedAfterThePress) {
  load();
  open("mc_rit_3");
  platform.ads.interstitialReady = true;
  playTo(7);
  std::weak_ptr<LessonClip> weak = lesson;
  DisplayObject& close = lesson->instance(LessonClip::kCloseButton);
  lesson.reset();
  platform.stage->press(close);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(picker->children().empty());
  EXPECT_EQ(platform.ads.takeCalls(), kShown);
  tick(3);
}

struct AdvanceCloseCase {
  const char* lessonClass;
  Calls adCalls;
};

class LessonClosedByAdvances : public LessonTest, public ::testing::WithParamInterface<AdvanceCloseCase> {};

// Nothing stops one-frame advances from the end frame: where content lets the
// error button act on frames 255 to 259, the fifth advance enters the closing
// frame, which runs as on a close while the picker stays on its frame 15.
TEST_P(LessonClosedByAdvances, FiveAdvancesFromTheEndFrameCloseTheLessonWithoutMovingThePicker) {
  LessonLayout layout;
  layout.errorButton = Span{6, 259};
  load(layout);
  open(GetParam().lessonClass);
  platform.ads.interstitialReady = true;
  playTo(255);
  ASSERT_EQ(lesson->currentFrame(), 255);
  const int soundStops = platform.sound.stopAllCalls;
  const int listEntries = picker->lessonListEntries;

  for (int frame = 256; frame <= 259; ++frame) {
    press(LessonClip::kErrorButton);
    EXPECT_EQ(lesson->currentFrame(), frame);
    EXPECT_FALSE(lesson->isPlaying());
    EXPECT_TRUE(lessonIsChildOfPicker());
  }
  EXPECT_EQ(platform.sound.stopAllCalls, soundStops);
  EXPECT_TRUE(platform.ads.calls().empty());

  std::weak_ptr<LessonClip> weak = lesson;
  DisplayObject& error = lesson->instance(LessonClip::kErrorButton);
  lesson.reset();
  platform.stage->press(error);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(picker->children().empty());
  EXPECT_EQ(picker->currentFrame(), 15);
  EXPECT_EQ(picker->lessonListEntries, listEntries);
  EXPECT_EQ(platform.sound.stopAllCalls, soundStops + 1);
  EXPECT_EQ(platform.ads.takeCalls(), GetParam().adCalls);
}

INSTANTIATE_TEST_SUITE_P(Flags, LessonClosedByAdvances,
                         ::testing::Values(AdvanceCloseCase{"mc_rit_3", kShown}, AdvanceCloseCase{"mc_rit_1", kNone}));

TEST_F(LessonTest, ClosingOneLessonLeavesThePickersOtherChildren) {
  load();
  auto lower = open("mc_rit_1");
  auto upper = open("mc_rit_3");
  press(LessonClip::kCloseButton);
  ASSERT_EQ(picker->children().size(), 1u);
  EXPECT_EQ(picker->children().front(), lower);
  EXPECT_EQ(lower->currentFrame(), 2);
}

}  // namespace
}  // namespace rs::test
