#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app_session.h"

namespace rs::e2e {

// Decides, for answer step `step` of exercise `exercise`, whether the
// learner taps the target (true) or moves on with the error button (false).
using TapPlan = std::function<bool(int exercise, int step)>;

// Where a played lesson came to rest.
struct LessonOutcome {
  int frame = 0;
  std::optional<double> score;
  std::string scoreText;
  int taps = 0;
  int errorPresses = 0;
};

// Walks the real course as a learner does, one driver command at a time,
// finding on display what stands where, and checking each step as it goes:
// a step that cannot be made throws StepFailed; a check that fails is a
// test failure and the walk goes on.
class CourseWalker {
 public:
  explicit CourseWalker(AppSession& session) : session_(session) {}

  // Start button on the launcher, until the course shows its language menu.
  void openCourse();
  // Ticks until the loaded course stands on its language menu.
  void awaitLanguageMenu();
  void chooseLanguage(int language);
  // A level on the level menu of the chosen language: its screen and its picker's list.
  void chooseLevel(int level);
  // The return button of the level screen: back to the level menu.
  void returnToLevelMenu();
  // A lesson button of the picker: a new lesson clip, until its start screen.
  void openLesson(int lesson);
  // The start screen's play button: the first waiting frame.
  void startLesson();
  // The back button: the start screen again, with the score back at 0.
  void backToStartScreen();
  // The texts shown by the lesson as it stands.
  std::vector<std::string> lessonTexts();
  // Plays from where the lesson stands until it rests on its end frame or
  // pass screen, or on `stopAt` when given.
  LessonOutcome play(const TapPlan& plan, std::optional<int> stopAt = std::nullopt);
  // Some ticks later the lesson still stands on `frame` (end frame or pass
  // screen), stopped, with its close button and no error button.
  void expectLessonRests(int frame);
  // The close button, from wherever the lesson stands: the lesson leaves,
  // the picker shows its list again, and the ad calls follow the lesson's flag.
  void closeLesson();

  int lessonFrame();

 private:
  const DisplayTree::Json& lessonNode(const DisplayTree& tree) const;
  const DisplayTree::Json& pickerNode(const DisplayTree& tree) const;
  const DisplayTree::Json& courseMenuNode(const DisplayTree& tree) const;
  void answerStep(const TapPlan& plan, int exercise, int step, LessonOutcome& outcome);
  // Ticks `chunk` at a time until the lesson leaves `frame`; its new frame.
  int tickUntilLessonLeaves(int frame, int chunk, int maxTicks);
  void expectListShowing(const DisplayTree& tree);
  void dismissShownInterstitial();
  std::string where() const;

  AppSession& session_;
  int language_ = 0;
  int level_ = 0;
  int lesson_ = 0;
};

// Plans for the usual roads through a lesson.
TapPlan tapEveryTarget();
TapPlan onlyErrorButton();
// Taps `taps` of the 100 targets, spread over the lesson, and uses the error
// button for the others.
TapPlan tapSome(int taps);

}  // namespace rs::e2e
