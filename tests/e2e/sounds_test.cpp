// Sounds on the real course never pile up: each exercise's bar stops when
// the lesson leaves the exercise, however quickly the error button is
// pressed, a tap plays on while the lesson steps, and unloading the course
// leaves none of its sounds playing.
#include <gtest/gtest.h>

#include "app_session.h"
#include "course_map.h"
#include "course_walker.h"

namespace rs::e2e {
namespace {

namespace cm = course_map;

// The first lesson of level 1 in Spanish, on answer step 1 of exercise 1
// once the listening indicator has stepped it on.
void openFirstExercise(AppSession& session, CourseWalker& walker) {
  walker.openCourse();
  walker.chooseLanguage(0);
  walker.chooseLevel(1);
  walker.openLesson(1);
  walker.startLesson();
  EXPECT_EQ(session.sounds().size(), 1u) << "the first bar sounds on the waiting frame";
  for (int ticks = 0; ticks < 200 && walker.lessonFrame() == cm::kFirstWaitingFrame; ++ticks) session.tick();
  ASSERT_EQ(walker.lessonFrame(), cm::kFirstWaitingFrame + 1);
}

TEST(Sounds, QuickErrorPressesThroughEveryWaitingFrameLeaveAtMostOneBar) {
  AppSession session;
  CourseWalker walker(session);
  openFirstExercise(session, walker);
  int waitingFramesSeen = 0;
  int presses = 0;
  while (walker.lessonFrame() < cm::kEndFrame && presses < 400) {
    session.press("btn_error");
    ++presses;
    session.tick();
    int frame = walker.lessonFrame();
    std::vector<std::string> sounding = session.sounds();
    ASSERT_LE(sounding.size(), 1u) << "frame " << frame << " after " << presses << " presses";
    if (frame % 10 == 5 && frame < cm::kEndFrame) {
      ++waitingFramesSeen;
      EXPECT_EQ(sounding.size(), 1u) << "the bar of the waiting frame " << frame << " sounds";
    }
  }
  EXPECT_EQ(walker.lessonFrame(), cm::kEndFrame);
  EXPECT_GE(waitingFramesSeen, 20) << "the run passed through the waiting frames";
  EXPECT_TRUE(session.sounds().empty()) << "the last bar stopped with its exercise";
}

TEST(Sounds, ATapPlaysOnWhileTheLessonStepsAndUnloadingSilencesTheCourse) {
  AppSession session;
  CourseWalker walker(session);
  openFirstExercise(session, walker);
  const std::vector<std::string> bar = session.sounds();
  ASSERT_EQ(bar.size(), 1u);
  session.press("btn_play_resp_A");
  for (int ticks = 0; ticks < 20 && walker.lessonFrame() == cm::kFirstWaitingFrame + 1; ++ticks) session.tick();
  EXPECT_EQ(walker.lessonFrame(), cm::kFirstWaitingFrame + 2) << "the pad stepped the lesson";
  std::vector<std::string> sounding = session.sounds();
  ASSERT_EQ(sounding.size(), 2u) << "the bar of the exercise and the tap";
  EXPECT_EQ(sounding.front(), bar.front());
  session.press("button_1");
  EXPECT_TRUE(session.sounds().empty()) << "the course's sounds go with it";
}

}  // namespace
}  // namespace rs::e2e
