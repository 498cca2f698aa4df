#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "course/course_classes.h"
#include "lessons/lesson_classes.h"
#include "lessons/lesson_clip.h"
#include "platform/class_registry.h"
#include "tests/unit/lessons/lesson_fixture.h"

namespace rs::test {
namespace {

struct LessonClassCase {
  std::string className;
  bool interstitialAtClose;
};

// Lessons 1 and 6 of every level and lesson 2 of levels 1 and 2 close
// without an interstitial; the other 38 show a ready one.
std::vector<LessonClassCase> allFiftyClasses() {
  std::vector<LessonClassCase> cases;
  for (int level = 1; level <= 5; ++level) {
    for (int lesson = 1; lesson <= 10; ++lesson) {
      bool noInterstitial = lesson == 1 || lesson == 6 || (lesson == 2 && level <= 2);
      cases.push_back({lessonClassName(lesson, level), !noInterstitial});
    }
  }
  return cases;
}

std::vector<std::string> names(const std::vector<LessonClassCase>& cases) {
  std::vector<std::string> out;
  for (const auto& c : cases) out.push_back(c.className);
  return out;
}

TEST(LessonClasses, TheRegistryHoldsExactlyTheFiftyLessonClasses) {
  ClassRegistry registry;
  registerLessonClasses(registry);
  EXPECT_EQ(registry.size(), 50u);
  for (const auto& c : allFiftyClasses()) {
    EXPECT_TRUE(registry.has(c.className)) << c.className;
    auto made = std::dynamic_pointer_cast<LessonClip>(registry.create(c.className));
    ASSERT_TRUE(made) << c.className;
    EXPECT_EQ(made->frameActionCount(), 153u) << c.className;
  }
}

const char* const kPickers[] = {"ESP1_17", "ESP2_51", "ESP3_76", "ESP4_100", "ESP5_126"};

// A level's picker as the main timeline, its ten lesson buttons on its lesson
// list, and the ten lesson symbols of that level.
std::string levelMovie(int level, const std::vector<std::string>& lessonClasses) {
  std::string buttons;
  for (int lesson = 1; lesson <= 10; ++lesson) {
    if (lesson > 1) buttons += ",";
    buttons += placement("btn_lec" + std::to_string(lesson) + "_rit", "button", 1, 1, lesson);
  }
  const std::string picker = kPickers[level - 1];
  return lessonMovie(lessonClasses, {}, picker, "\"" + picker + "\":" + clipSymbol(20, buttons));
}

class LessonClassesFromPickers : public LessonTest {
 protected:
  LessonClassesFromPickers() { registerCourseClasses(platform.classes); }

  // Presses the lesson button and takes the lesson clip it added.
  void openFromButton(Clip& levelPicker, int lessonNumber) {
    DisplayObject* button = levelPicker.findInstance("btn_lec" + std::to_string(lessonNumber) + "_rit");
    ASSERT_TRUE(button);
    platform.stage->press(*button);
    lesson = std::dynamic_pointer_cast<LessonClip>(levelPicker.children().back());
    ASSERT_TRUE(lesson);
    settle();
  }
};

// Each class, constructed by its picker's lesson button, runs the same
// lesson; its flag alone decides whether the closing frame calls the ad
// service. Without the flag a pending interstitial is not even queried.
TEST_F(LessonClassesFromPickers, TheFlagOfEachClassDecidesExactlyTheAdCallsOfItsClosingFrame) {
  const auto cases = allFiftyClasses();
  for (int level = 1; level <= 5; ++level) {
    std::vector<LessonClassCase> row(cases.begin() + (level - 1) * 10, cases.begin() + level * 10);
    auto levelPicker = platform.show(levelMovie(level, names(row)));
    for (int lessonNumber = 1; lessonNumber <= 10; ++lessonNumber) {
      const LessonClassCase& c = row[static_cast<std::size_t>(lessonNumber - 1)];
      for (bool ready : {true, false}) {
        SCOPED_TRACE(c.className + (ready ? " with an interstitial ready" : " with none ready"));
        openFromButton(*levelPicker, lessonNumber);
        ASSERT_EQ(lesson->className(), c.className);
        ASSERT_EQ(lesson->currentFrame(), 2);
        platform.ads.interstitialReady = ready;
        press(LessonClip::kCloseButton);
        EXPECT_EQ(lesson->parent(), nullptr);
        EXPECT_EQ(levelPicker->children().back()->kind(), DisplayKind::Button);
        EXPECT_EQ(levelPicker->currentFrame(), 1);
        std::vector<std::string> expected;
        if (c.interstitialAtClose) expected.push_back(ready ? "ready -> yes" : "ready -> no");
        if (c.interstitialAtClose && ready) expected.push_back("show-interstitial");
        EXPECT_EQ(platform.ads.takeCalls(), expected);
      }
    }
  }
}

}  // namespace
}  // namespace rs::test
