#include <memory>
#include <string>

#include "course/lesson_picker.h"
#include "tests/unit/course/course_fixture.h"

namespace rs::test {
namespace {

// Stands in for a lesson clip: what a picker sees of one, and its close.
class StandInLesson : public Clip {
 public:
  // The lesson clip's close button: the picker back to its lesson list,
  // then the lesson leaves it.
  void close() {
    Clip* picker = parentClip();
    ASSERT_NE(picker, nullptr);
    picker->gotoAndStop(1);
    picker->removeChild(*this);
  }
};

std::string lessonClassName(int lesson, int level) {
  return "mc_rit_" + std::to_string(lesson) + (level == 1 ? "" : "_" + std::to_string(level));
}

std::string lessonButton(int lesson) { return "btn_lec" + std::to_string(lesson) + "_rit"; }

struct PickerOptions {
  int reachableOnFrame15 = 0;  // a lesson button the content carries onto frame 15
  int buttonLeftOut = 0;
  int lessonSymbolLeftOut = 0;
};

struct PickerCase {
  const char* className;
  int level;
  friend void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.className; }
};

class LessonPickerTest : public CourseTest, public ::testing::WithParamInterface<PickerCase> {
 protected:
  LessonPickerTest() {
    for (int level = 1; level <= 5; ++level) {
      for (int lesson = 1; lesson <= 10; ++lesson) tp.classes.add<StandInLesson>(lessonClassName(lesson, level));
    }
  }

  // A one-frame screen carrying the picker; the picker has 16 frames, its ten
  // lesson buttons on frame 1, and the movie holds every lesson symbol.
  LessonPicker& showPicker(const PickerOptions& options = {}) {
    const PickerCase c = GetParam();
    std::string buttons;
    for (int lesson = 1; lesson <= 10; ++lesson) {
      if (lesson == options.buttonLeftOut) continue;
      if (!buttons.empty()) buttons += ",";
      const int last = lesson == options.reachableOnFrame15 ? 15 : 1;
      buttons += placement(lessonButton(lesson), "btn", 1, last, lesson, 0, 22.0 * lesson);
    }
    std::string lessons;
    for (int lesson = 1; lesson <= 10; ++lesson) {
      if (lesson == options.lessonSymbolLeftOut) continue;
      lessons += ",\"" + lessonClassName(lesson, c.level) + "\":" + clipSymbol(3);
    }
    std::string picker = clipSymbol(16, buttons + "," + placement("while_open", "box_clip", 15, 15, 20));
    root = tp.show(movieJson("Screen", R"("Screen":)" + clipSymbol(1, placement("picker", c.className, 1, 1, 1)) +
                                           ",\"" + c.className + "\":" + picker + lessons + "," + pressableSymbols()));
    return child<LessonPicker>(*root, "picker");
  }

  static std::shared_ptr<Clip> topmostChild(const LessonPicker& picker) {
    if (picker.children().empty()) return nullptr;
    return std::dynamic_pointer_cast<Clip>(picker.children().back());
  }
  static int lessonsOpen(const LessonPicker& picker) {
    int open = 0;
    for (const auto& kid : picker.children()) open += dynamic_cast<StandInLesson*>(kid.get()) ? 1 : 0;
    return open;
  }
  void expectLessonList(const LessonPicker& picker) {
    EXPECT_EQ(picker.currentFrame(), LessonPicker::kLessonListFrame);
    EXPECT_FALSE(picker.isPlaying());
    for (int lesson = 1; lesson <= 10; ++lesson) {
      DisplayObject* button = picker.findInstance(lessonButton(lesson));
      ASSERT_NE(button, nullptr) << lesson;
      EXPECT_EQ(button->handlerCount(), 1u) << lessonButton(lesson);
    }
  }
};

TEST_P(LessonPickerTest, EveryLessonButtonOpensExactlyItsClassAndClosingReturnsToTheList) {
  const int level = GetParam().level;
  LessonPicker& picker = showPicker();
  expectLessonList(picker);
  for (int round = 0; round < 2; ++round) {
    for (int lesson = 1; lesson <= 10; ++lesson) {
      SCOPED_TRACE(lessonButton(lesson) + " round " + std::to_string(round));
      press(picker, lessonButton(lesson));
      auto opened = std::dynamic_pointer_cast<StandInLesson>(topmostChild(picker));
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(opened->className(), lessonClassName(lesson, level));
      EXPECT_EQ(lessonsOpen(picker), 1);
      EXPECT_EQ(picker.currentFrame(), LessonPicker::kLessonOpenFrame);
      EXPECT_FALSE(picker.isPlaying());
      EXPECT_EQ(opened->currentFrame(), 1) << "the lesson starts at its own frame 1";
      ticks(2);
      EXPECT_EQ(picker.currentFrame(), LessonPicker::kLessonOpenFrame);

      std::weak_ptr<StandInLesson> weakLesson = opened;
      opened->close();
      opened.reset();
      EXPECT_TRUE(weakLesson.expired()) << "nothing else holds the closed lesson";
      EXPECT_EQ(lessonsOpen(picker), 0);
      expectLessonList(picker);
    }
  }
}

TEST_P(LessonPickerTest, ALessonButtonReachableOnFrame15OpensASecondLessonAboveTheFirst) {
  LessonPicker& picker = showPicker({.reachableOnFrame15 = 2, .buttonLeftOut = 0, .lessonSymbolLeftOut = 0});
  press(picker, lessonButton(1));
  auto first = topmostChild(picker);
  press(picker, lessonButton(2));
  auto second = topmostChild(picker);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->className(), lessonClassName(2, GetParam().level));
  EXPECT_EQ(lessonsOpen(picker), 2);
  EXPECT_EQ(picker.currentFrame(), LessonPicker::kLessonOpenFrame);
}

TEST_P(LessonPickerTest, AMissingLessonButtonEndsTheListThere) {
  LessonPicker& picker = showPicker({.reachableOnFrame15 = 0, .buttonLeftOut = 4, .lessonSymbolLeftOut = 0});
  EXPECT_FALSE(picker.isPlaying());
  for (int lesson = 1; lesson <= 10; ++lesson) {
    if (lesson == 4) continue;
    EXPECT_EQ(picker.instance(lessonButton(lesson)).handlerCount(), lesson < 4 ? 1u : 0u) << lesson;
  }
}

TEST_P(LessonPickerTest, ALessonMissingFromTheMovieIsReportedAndTheListStays) {
  LessonPicker& picker = showPicker({.reachableOnFrame15 = 0, .buttonLeftOut = 0, .lessonSymbolLeftOut = 3});
  press(picker, lessonButton(3));
  EXPECT_EQ(lessonsOpen(picker), 0);
  EXPECT_EQ(picker.currentFrame(), LessonPicker::kLessonListFrame);
  ASSERT_EQ(tp.diagnostics.messages.size(), 1u);
  EXPECT_NE(tp.diagnostics.messages[0].find(lessonClassName(3, GetParam().level)), std::string::npos);
  press(picker, lessonButton(5));
  EXPECT_EQ(lessonsOpen(picker), 1) << "the other lessons still open";
}

INSTANTIATE_TEST_SUITE_P(Pickers, LessonPickerTest,
                         ::testing::Values(PickerCase{"ESP1_17", 1}, PickerCase{"ESP2_51", 2}, PickerCase{"ESP3_76", 3},
                                           PickerCase{"ESP4_100", 4}, PickerCase{"ESP5_126", 5}),
                         [](const auto& info) { return std::string(info.param.className); });

}  // namespace
}  // namespace rs::test
