// One run per level on the real course, from app start: a language, the
// level, one lesson passed, one failed on exactly the pass mark, one closed
// from inside an exercise, and back to the level menu. The commands are kept
// and must give the same answers when played again as a script.
#include <gtest/gtest.h>

#include "app_session.h"
#include "course_map.h"
#include "course_walker.h"
#include "transcripts.h"

namespace rs::e2e {
namespace {

namespace cm = course_map;

struct LevelRun {
  int level;
  int language;
  int passedLesson;
  int failedLesson;
  int closedLesson;
  int closedInExercise;
  int closedOnStep;
};

void PrintTo(const LevelRun& run, std::ostream* out) { *out << "level " << run.level; }

// Languages, lessons and exercises spread so that every language is walked
// and lessons with and without an interstitial at close are closed.
const LevelRun kRuns[] = {
    {1, 0, 4, 6, 9, 3, 2},  {2, 1, 2, 7, 10, 12, 4}, {3, 2, 5, 1, 8, 20, 1},
    {4, 3, 9, 3, 6, 25, 3}, {5, 4, 10, 6, 2, 1, 1},
};

class Level : public ::testing::TestWithParam<LevelRun> {};

TEST_P(Level, PassFailOnThePassMarkAndCloseFromAnExercise) {
  const LevelRun& run = GetParam();
  AppSession session;
  CourseWalker walker(session);
  walker.openCourse();
  walker.chooseLanguage(run.language);
  walker.chooseLevel(run.level);

  walker.openLesson(run.passedLesson);
  walker.startLesson();
  LessonOutcome passed = walker.play(tapEveryTarget());
  EXPECT_EQ(passed.frame, cm::kPassScreen);
  EXPECT_EQ(passed.score, cm::kExercises * cm::kAnswerSteps);
  walker.expectLessonRests(cm::kPassScreen);
  walker.closeLesson();

  walker.openLesson(run.failedLesson);
  walker.startLesson();
  LessonOutcome failed = walker.play(tapSome(cm::kPassMark));
  EXPECT_EQ(failed.frame, cm::kEndFrame);
  EXPECT_EQ(failed.score, cm::kPassMark);
  EXPECT_EQ(failed.scoreText, std::to_string(cm::kPassMark));
  walker.expectLessonRests(cm::kEndFrame);
  walker.closeLesson();

  walker.openLesson(run.closedLesson);
  walker.startLesson();
  const int inside = cm::answerStepFrame(run.closedInExercise, run.closedOnStep);
  LessonOutcome open = walker.play(tapEveryTarget(), inside);
  ASSERT_EQ(open.frame, inside);
  walker.closeLesson();

  // The list works again after the closes.
  walker.openLesson(run.passedLesson);
  walker.closeLesson();
  walker.returnToLevelMenu();
  EXPECT_EQ(session.problems(), std::vector<std::string>{});

  saveTranscript(session);
  EXPECT_TRUE(session.replay() == session.output())
      << "the run gives other answers when its commands are played again as a script";
}

INSTANTIATE_TEST_SUITE_P(Course, Level, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace rs::e2e
