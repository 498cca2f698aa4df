#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rs {
class Clip;
class DisplayObject;
class Stage;
}  // namespace rs

namespace rs::bench {

// Thrown when the app does not do what a benchmark's walk needs.
class WalkFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the real app through its screens on any front end's stage: finds
// what it needs on display and throws WalkFailed when the app does not
// follow.
class CourseWalk {
 public:
  virtual ~CourseWalk() = default;

  virtual Stage& stage() = 0;
  // Presses the topmost instance of that name on display.
  virtual void press(const std::string& name);
  virtual void tick(int count = 1);

  // The first clip of class `className`, depth first from `from` (the root
  // when null); null when there is none.
  Clip* findClass(std::string_view className, const DisplayObject* from = nullptr);
  // The first object below `from` whose name starts with `prefix`.
  DisplayObject* findNamePrefix(const DisplayObject& from, std::string_view prefix) const;

  // The start button, and ticks until the content movie shows its language menu.
  void openCourse();
  // Through the menus to the lesson list of level 1 (the first language).
  void openLevelOne();
  // A lesson button of the list, and ticks until the lesson's start
  // screen; the ticks it took.
  int openLesson(int lesson);
  // The same, then its play button: the lesson stands on its first waiting
  // frame. The ticks the start screen took to come.
  int openAndStartLesson(int lesson);
  // Lesson 1 of level 1 on its first answer step (exercise 1, step 1), waiting.
  void standOnAnswerStep();
  // The lesson clip opened last (level 1), or null.
  Clip* lesson();
  // Ticks until the lesson leaves `frame`; the ticks it took.
  int tickUntilLessonLeaves(int frame, int maxTicks);
  // The inner button of the answer target of the answer step the lesson
  // stands on (the target itself when it has none).
  DisplayObject& answerButton();

  static bool isAnswerStep(int frame);
  static bool isLessonEnd(int frame);
  static constexpr int kMaxTicksPerAdvance = 3000;

 private:
  int lesson_ = 0;
};

}  // namespace rs::bench
