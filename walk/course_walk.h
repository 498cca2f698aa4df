#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rs {
class AppHost;
class Clip;
class DisplayObject;
class Stage;
}  // namespace rs

namespace rs::walk {

// Thrown when the app does not do what a walk needs.
class WalkFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the real course through its screens on any front end's app host,
// the way a learner clicks through it: finds what it needs on display and
// throws WalkFailed when the app does not follow. A front end that shows
// what changed does so after each tick and each press.
class CourseWalk {
 public:
  virtual ~CourseWalk() = default;

  virtual AppHost& host() = 0;
  Stage& stage();
  // Presses the topmost instance of that name on display.
  void press(std::string_view name);
  void press(DisplayObject& target);
  void tick(int count = 1);

  // The first clip of class `className`, depth first from `from` (the root
  // when null); null when there is none.
  Clip* findClass(std::string_view className, const DisplayObject* from = nullptr);
  // The first object below `from` whose name starts with `prefix`.
  DisplayObject* findNamePrefix(const DisplayObject& from, std::string_view prefix) const;

  // The start button, and ticks until the content movie shows its language menu.
  void openCourse();
  // The first language's button: its level menu.
  void chooseLanguage();
  // The level's button on the level menu: its lesson list.
  void openLevel(int level);
  // The level screen's return button: the level menu again.
  void leaveLevel();
  // All three from the title screen: the level's lesson list.
  void openLessonList(int level);
  // A lesson button of the open level's list, and ticks until the lesson's
  // start screen; the ticks it took.
  int openLesson(int lesson);
  // The same, then its play button: the lesson stands on its first waiting
  // frame. The ticks the start screen took to come.
  int openAndStartLesson(int lesson);
  // Opens the lesson and plays it from its start screen to its end (the
  // first answer step of each exercise tapped on its answer pad, the others
  // left by the error button), closes it and dismisses the interstitial it
  // shows. The lesson list stands again afterwards.
  void playLesson(int lesson);
  // Lesson 1 of level 1 on its first answer step (exercise 1, step 1), waiting.
  void standOnAnswerStep();
  // The lesson clip opened last, or null.
  Clip* lesson();
  // Ticks until the lesson leaves `frame`; the ticks it took.
  int tickUntilLessonLeaves(int frame, int maxTicks);
  // The inner button of the answer target of the answer step the lesson
  // stands on (the target itself when it has none).
  DisplayObject& answerButton();

  static bool isAnswerStep(int frame);
  static bool isLessonEnd(int frame);
  static constexpr int kMaxTicksPerAdvance = 3000;

 protected:
  virtual void afterTick() {}
  virtual void afterPress() {}

 private:
  // Ticks until a clip of that class stands on `frame`; the ticks it took.
  int awaitClass(std::string_view className, int frame);
  void tapAnswerPad(Clip& lesson);
  void closeLesson(const std::weak_ptr<Clip>& lesson);

  int level_ = 0;
  int lesson_ = 0;
};

}  // namespace rs::walk
