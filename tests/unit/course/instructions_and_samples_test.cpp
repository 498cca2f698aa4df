#include <string>
#include <vector>

#include "course/answer_clip.h"
#include "course/instructions_clip.h"
#include "course/sample_clip.h"
#include "tests/unit/course/course_fixture.h"

namespace rs::test {
namespace {

// A one-frame screen carrying `clipClass` as "held".
std::string screenHolding(const std::string& clipClass, const std::string& clipSymbolJson,
                          const std::string& moreSymbols = "") {
  return movieJson("Screen", R"("Screen":)" + clipSymbol(1, placement("held", clipClass, 1, 1, 1)) + ",\"" + clipClass +
                                 "\":" + clipSymbolJson + moreSymbols + "," + pressableSymbols());
}

std::string instructionsSymbol(bool buttonsOnBothPages) {
  return clipSymbol(6, placement("button_15", "btn", 1, buttonsOnBothPages ? 5 : 1, 1) + "," +
                           placement("button_reg_muestra", "btn", buttonsOnBothPages ? 1 : 5, 5, 2, 30, 0));
}

struct TurningCase {
  std::vector<const char*> presses;
  int page;
  int stopAllCalls;
  friend void PrintTo(const TurningCase& c, std::ostream* out) { *out << c.presses.size() << " presses"; }
};

class InstructionsTurningTest : public CourseTest, public ::testing::WithParamInterface<TurningCase> {};

TEST_P(InstructionsTurningTest, PageTwoStopsEverySoundAndPageOneNone) {
  const TurningCase c = GetParam();
  root = tp.show(screenHolding("ESPINSTR_1_18", instructionsSymbol(false)));
  auto& instructions = child<InstructionsClip>(*root, "held");
  tp.sound.play("a lesson's beat", {});
  tp.sound.play("another clip's count-in", {});
  for (const char* button : c.presses) press(instructions, button);
  ticks(10);
  EXPECT_EQ(instructions.currentFrame(), c.page);
  EXPECT_FALSE(instructions.isPlaying());
  EXPECT_EQ(tp.sound.stopAllCalls, c.stopAllCalls);
  EXPECT_EQ(tp.sound.playing, c.stopAllCalls ? 0 : 2) << "other clips' sounds stop too";
}

INSTANTIATE_TEST_SUITE_P(Turns, InstructionsTurningTest,
                         ::testing::Values(TurningCase{{}, 1, 0}, TurningCase{{"button_15"}, 5, 1},
                                           TurningCase{{"button_15", "button_reg_muestra"}, 1, 1},
                                           TurningCase{{"button_15", "button_reg_muestra", "button_15"}, 5, 2}));

TEST_F(CourseTest, RepeatedTurningLeavesOneHandlerSoOnePressTurnsOnePage) {
  root = tp.show(screenHolding("ESPINSTR_1_18", instructionsSymbol(true)));
  auto& instructions = child<InstructionsClip>(*root, "held");
  for (int round = 0; round < 4; ++round) {
    press(instructions, "button_15");
    press(instructions, "button_reg_muestra");
  }
  EXPECT_EQ(instructions.instance("button_15").handlerCount(), 1u);
  EXPECT_EQ(instructions.instance("button_reg_muestra").handlerCount(), 1u);
  const int stopsBefore = tp.sound.stopAllCalls;
  press(instructions, "button_15");
  EXPECT_EQ(instructions.currentFrame(), 5);
  EXPECT_EQ(tp.sound.stopAllCalls, stopsBefore + 1);
  press(instructions, "button_reg_muestra");
  EXPECT_EQ(instructions.currentFrame(), 1);
  EXPECT_EQ(tp.sound.stopAllCalls, stopsBefore + 1);
}

struct SampleCase {
  const char* className;
  std::vector<int> answerTargets;  // the clip_1_<s> its content shows
  friend void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.className; }
};

class SampleClipTest : public CourseTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleClipTest, PlayLeavesItOn5AndEveryStepMovesExactlyOneFrameUpTo9) {
  const SampleCase c = GetParam();
  std::string placements = placement("btn_play", "btn", 1, 1, 1);
  for (int step : c.answerTargets) {
    placements += "," + placement("clip_1_" + std::to_string(step), "box_clip", 5, 9, 1 + step, 22.0 * step, 0);
  }
  root = tp.show(screenHolding(c.className, clipSymbol(12, placements)));
  auto& sample = child<SampleClip>(*root, "held");
  ticks(10);
  EXPECT_EQ(sample.currentFrame(), 1);

  press(sample, "btn_play");
  ticks(10);
  EXPECT_EQ(sample.currentFrame(), SampleClip::kFirstStepFrame) << "no step, no frame 6";
  EXPECT_FALSE(sample.isPlaying());

  for (int frame = SampleClip::kFirstStepFrame; frame <= SampleClip::kLastStepFrame; ++frame) {
    for (int step : c.answerTargets) {
      const std::string target = "clip_1_" + std::to_string(step);
      press(sample, target);
      EXPECT_EQ(sample.instance(target).handlerCount(), 0u) << "the sample scores nothing";
    }
    EXPECT_EQ(sample.currentFrame(), frame) << "a press on a target does not step it";
    sample.nextFrame();
    ticks(5);
    EXPECT_EQ(sample.currentFrame(), frame + 1);
    EXPECT_FALSE(sample.isPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleClipTest,
                         ::testing::Values(SampleCase{"ESPMUESTRA1_20", {1, 2, 3, 4}},
                                           SampleCase{"ESPMUESTRA2_53", {3}}, SampleCase{"ESPMUESTRA3_78", {}}),
                         [](const auto& info) { return std::string(info.param.className); });

TEST_F(CourseTest, AnAnswerClipPlacedInASampleStepsItOnePerPress) {
  std::string answer = clipSymbol(12, placement("btn_play_resp_A", "btn", 1, 12, 1));
  std::string sampleSymbol =
      clipSymbol(12, placement("btn_play", "btn", 1, 1, 1) + "," + placement("clip_1_1", "ARESP_2_291", 5, 9, 2));
  root = tp.show(screenHolding("ESPMUESTRA1_20", sampleSymbol, ",\"ARESP_2_291\":" + answer));
  auto& sample = child<SampleClip>(*root, "held");
  press(sample, "btn_play");
  auto& answerClip = child<AnswerClip>(sample, "clip_1_1");
  for (int frame = 6; frame <= 9; ++frame) {
    ticks(15);
    EXPECT_EQ(sample.currentFrame(), frame - 1);
    ASSERT_TRUE(tickUntil(answerClip, 1));
    press(answerClip, "btn_play_resp_A");
    ASSERT_TRUE(tickUntil(sample, frame, 30));
  }
  EXPECT_FALSE(sample.isPlaying());
}

}  // namespace
}  // namespace rs::test
