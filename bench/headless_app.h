#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/class_registry.h"
#include "platform/host/app_setup.h"

namespace rs {
class Clip;
class DisplayObject;
class HeadlessDriver;
class Stage;
}  // namespace rs

namespace rs::bench {

// Thrown when the app does not do what a benchmark's walk needs.
class WalkFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole app on the real movies of the build tree, with every clip class,
// driven in-process through the headless driver, as the end-to-end tests run
// it. The walking helpers find what they need on display and throw
// WalkFailed when the app does not follow.
class HeadlessApp {
 public:
  HeadlessApp();
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  // The build tree: rhythmsteps and movies/ beside it.
  static std::filesystem::path appFolder();

  Stage& stage();
  // One driver command line; WalkFailed when it answers with an error.
  void command(const std::string& line);
  void tick(int count = 1);

  // The first clip of class `className`, depth first from `from` (the root
  // when null); null when there is none.
  Clip* findClass(std::string_view className, const DisplayObject* from = nullptr) const;
  // The first object below `from` whose name starts with `prefix`.
  DisplayObject* findNamePrefix(const DisplayObject& from, std::string_view prefix) const;

  // The start button, and ticks until the content movie shows its language menu.
  void openCourse();
  // Through the menus to the lesson list of level 1 (the first language).
  void openLevelOne();
  // A lesson button of the list, ticks until the lesson's start screen,
  // then its play button: the lesson stands on its first waiting frame.
  // The ticks the start screen took to come.
  int openAndStartLesson(int lesson);
  // The lesson clip opened last (level 1), or null.
  Clip* lesson() const;
  // Ticks until the lesson leaves `frame`; the ticks it took.
  int tickUntilLessonLeaves(int frame, int maxTicks);
  // The inner button of the answer target of the answer step the lesson
  // stands on (the target itself when it has none).
  DisplayObject& answerButton() const;

 private:
  ClassRegistry classes_;
  AppSetup setup_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<HeadlessDriver> driver_;
  int lesson_ = 0;
};

}  // namespace rs::bench
