#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rs {
class Clip;
class DesktopApp;
class DisplayObject;
}  // namespace rs

namespace rs::test {

// Thrown when the app does not follow the walk.
class WalkFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the real course in a desktop window the way a learner clicks
// through it, drawing every frame that changed: the start button, the
// first language, then lessons level by level, each opened, played to its
// end and closed.
class LessonWalk {
 public:
  explicit LessonWalk(DesktopApp& app) : app_(app) {}

  // Ticks with the window redrawn after each.
  void standStill(int ticks);
  // The start button, until the language menu, then the first language.
  void openCourse();
  // The level's button on the level menu: its lesson list.
  void openLevel(int level);
  // The level screen's return button: the level menu again.
  void leaveLevel(int level);
  // Opens the lesson from the lesson list, plays it from its start screen to
  // its end (the first answer step of each exercise tapped on its answer
  // pad, the others left by the error button), closes it and dismisses the
  // interstitial it shows. The lesson list stands again afterwards.
  void playLesson(int level, int lesson);

 private:
  void tick();
  void press(std::string_view name);
  void press(DisplayObject& target);
  Clip* findClass(std::string_view className) const;
  std::shared_ptr<Clip> awaitClass(std::string_view className, int frame);
  void tapAnswerPad(Clip& lesson);
  void close(std::weak_ptr<Clip> lesson);

  DesktopApp& app_;
  int level_ = 0;
};

}  // namespace rs::test
