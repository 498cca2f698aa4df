#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "platform/clip.h"

namespace rs {

// Whether a lesson class shows a ready interstitial on its closing frame.
// A property of the class: the factory of each class fixes it.
enum class InterstitialAtClose : bool { No = false, Yes = true };

// The behaviour every lesson class shares: a start screen, 25 exercises of
// four answer steps, a score with its text, an end frame with the pass mark,
// a pass screen and a closing frame. Progress is the playhead's frame alone;
// the lesson moves on from a waiting frame or an answer step only when it is
// advanced one frame (its error button, or a placed clip advancing its parent).
class LessonClip : public Clip {
 public:
  static constexpr int kExercises = 25;
  static constexpr int kAnswerSteps = 4;
  static constexpr int kPassMark = 80;

  static constexpr int kStartScreen = 2;
  static constexpr int kFirstWaitingFrame = 5;
  static constexpr int kEndFrame = 255;
  static constexpr int kClosingFrame = 260;
  static constexpr int kPassScreen = 270;
  static constexpr int kParentLessonList = 1;

  // The placed instances the lesson reaches by name.
  static constexpr std::string_view kCloseButton = "btn_cerrar";
  static constexpr std::string_view kErrorButton = "btn_error";
  static constexpr std::string_view kPlayButton = "btn_play";
  static constexpr std::string_view kBackButton = "btn_regresar";
  static constexpr std::string_view kScoreText = "score_txt";
  // "clip_<exercise>_<step>", exercise 1..25, step 1..4.
  static std::string answerTargetName(int exercise, int step);

  // Exercise e spans frames 10e - 5 (waiting) .. 10e + 4; its answer step s
  // is frame 10e - 5 + s and its play frame 10e.
  static constexpr int waitingFrame(int exercise) { return 10 * exercise - 5; }
  static constexpr int answerStepFrame(int exercise, int step) { return waitingFrame(exercise) + step; }
  static constexpr int playFrame(int exercise) { return 10 * exercise; }
  // The exercise whose span holds `frame`.
  static constexpr int exerciseAt(int frame) { return (frame + 5) / 10; }

  explicit LessonClip(InterstitialAtClose interstitialAtClose);

  double score() const { return score_; }
  InterstitialAtClose interstitialAtClose() const { return interstitialAtClose_; }
  // The score's shown form: its decimal digits ("1", "81", "101").
  static std::string scoreText(double score);

  void reportState(StateReport& report) const override;

 private:
  void bindFrameActions();

  // Frame actions.
  void enterStartScreen();
  void enterFirstWaitingFrame();
  void enterFirstAnswerStepOfFirstExercise();
  void enterWaitingFrame();
  void enterFirstAnswerStep(int exercise);
  void enterLaterAnswerStep(int exercise, int step);
  void enterPlayFrame();
  void enterEndFrame();
  void enterClosingFrame();

  // Press handlers.
  void onPlayPressed();
  void onClosePressed();
  void onBackPressed();
  void onErrorPressed();
  void onAnswerTargetPressed();

  void showReadyInterstitial();
  void leaveParent();
  void wireAnswerTarget(int exercise, int step);
  Clip& parentOrInterrupt() const;

  double score_ = std::numeric_limits<double>::quiet_NaN();
  InterstitialAtClose interstitialAtClose_;
};

}  // namespace rs
