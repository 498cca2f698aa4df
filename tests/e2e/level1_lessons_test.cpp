// Each level-1 lesson through the picker: passed by tapping every answer
// target once, then opened again and run to its end frame with the error
// button alone, closed both times.
#include <gtest/gtest.h>

#include "app_session.h"
#include "course_map.h"
#include "course_walker.h"
#include "transcripts.h"

namespace rs::e2e {
namespace {

namespace cm = course_map;

class LevelOneLesson : public ::testing::TestWithParam<int> {};

TEST_P(LevelOneLesson, PassesByTappingEveryTargetAndFailsOnTheErrorButtonAlone) {
  const int lesson = GetParam();
  AppSession session;
  CourseWalker walker(session);
  walker.openCourse();
  walker.chooseLanguage(0);
  walker.chooseLevel(1);

  walker.openLesson(lesson);
  walker.startLesson();
  LessonOutcome passed = walker.play(tapEveryTarget());
  EXPECT_EQ(passed.frame, cm::kPassScreen);
  EXPECT_EQ(passed.taps, cm::kExercises * cm::kAnswerSteps);
  EXPECT_EQ(passed.score, passed.taps);
  EXPECT_GT(passed.score.value_or(0), cm::kPassMark);
  EXPECT_EQ(passed.scoreText, std::to_string(passed.taps));
  walker.expectLessonRests(cm::kPassScreen);
  walker.closeLesson();

  walker.openLesson(lesson);
  walker.startLesson();
  LessonOutcome failed = walker.play(onlyErrorButton());
  EXPECT_EQ(failed.frame, cm::kEndFrame);
  EXPECT_EQ(failed.score, 0.0);
  EXPECT_EQ(failed.errorPresses, cm::kExercises * cm::kAnswerSteps);
  walker.expectLessonRests(cm::kEndFrame);
  walker.closeLesson();

  EXPECT_EQ(session.problems(), std::vector<std::string>{});
  saveTranscript(session);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LevelOneLesson, ::testing::Range(1, 11),
                         [](const auto& info) { return cm::lessonClass(1, info.param); });

}  // namespace
}  // namespace rs::e2e
