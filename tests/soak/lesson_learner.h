#pragma once

#include <random>
#include <string>
#include <string_view>

namespace rs {
class DisplayObject;
class LessonClip;
class Stage;
}  // namespace rs

namespace rs::soak {

// A monkey that plays the open lesson as a learner would: the play button on
// the start screen, the answer pad of the current answer step (or, on a
// miss, the error button), ticks while the lesson listens or plays, and at
// the end a while on the score before closing or going back. Its accuracy
// is how often it hits the pad instead of the error button, so that some of
// its lessons pass and some stop on the end frame.
class LessonLearner {
 public:
  // `lastEvent` is set to each event before it runs.
  LessonLearner(Stage& stage, std::mt19937_64& random, std::string& lastEvent, int accuracyPercent);

  // One event on `lesson`.
  void step(LessonClip& lesson);

 private:
  void onStartScreen(LessonClip& lesson);
  void onWaitingFrame(LessonClip& lesson);
  void onAnswerStep(LessonClip& lesson, int exercise, int step);
  void onEnd(LessonClip& lesson);
  void press(DisplayObject& target);
  void pressNamed(LessonClip& lesson, std::string_view name);
  void tick(int most);
  bool chance(int percent);

  Stage& stage_;
  std::mt19937_64& random_;
  std::string& lastEvent_;
  int accuracyPercent_;
};

}  // namespace rs::soak
