// Every lesson of the real course, level by level in one run each: opened
// by its picker's button, started, sent back, closed from its start screen
// with the ad calls its flag asks for; and, for the levels beyond the first
// (whose lessons have runs of their own), every lesson passed.
#include <gtest/gtest.h>

#include <set>

#include "app_session.h"
#include "course_map.h"
#include "course_walker.h"

namespace rs::e2e {
namespace {

namespace cm = course_map;

class EveryLesson : public ::testing::TestWithParam<int> {};

TEST_P(EveryLesson, OpensStartsGoesBackAndClosesWithItsOwnStartScreen) {
  const int level = GetParam();
  AppSession session;
  CourseWalker walker(session);
  walker.openCourse();
  walker.chooseLanguage(level - 1);
  walker.chooseLevel(level);
  std::set<std::vector<std::string>> startScreens;
  for (int lesson = 1; lesson <= cm::kLessonsPerLevel; ++lesson) {
    SCOPED_TRACE(cm::lessonClass(level, lesson));
    walker.openLesson(lesson);
    auto texts = walker.lessonTexts();
    EXPECT_FALSE(texts.empty()) << "the start screen names nothing";
    startScreens.insert(texts);
    walker.startLesson();
    walker.backToStartScreen();
    walker.closeLesson();
  }
  EXPECT_EQ(startScreens.size(), static_cast<std::size_t>(cm::kLessonsPerLevel))
      << "two lessons of level " << level << " show the same start screen";
  EXPECT_EQ(session.problems(), std::vector<std::string>{});
}

class EveryLessonBeyondLevelOne : public ::testing::TestWithParam<int> {};

TEST_P(EveryLessonBeyondLevelOne, PassesByTappingEveryTarget) {
  const int level = GetParam();
  AppSession session;
  CourseWalker walker(session);
  walker.openCourse();
  walker.chooseLanguage(level - 1);
  walker.chooseLevel(level);
  for (int lesson = 1; lesson <= cm::kLessonsPerLevel; ++lesson) {
    SCOPED_TRACE(cm::lessonClass(level, lesson));
    walker.openLesson(lesson);
    walker.startLesson();
    LessonOutcome passed = walker.play(tapEveryTarget());
    EXPECT_EQ(passed.frame, cm::kPassScreen);
    EXPECT_EQ(passed.score, cm::kExercises * cm::kAnswerSteps);
    walker.closeLesson();
  }
  EXPECT_EQ(session.problems(), std::vector<std::string>{});
}

std::string levelName(const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(Levels, EveryLesson, ::testing::Range(1, cm::kLevels + 1), levelName);
INSTANTIATE_TEST_SUITE_P(Levels, EveryLessonBeyondLevelOne, ::testing::Range(2, cm::kLevels + 1), levelName);

}  // namespace
}  // namespace rs::e2e
