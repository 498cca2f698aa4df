#include "lessons/lesson_clip.h"

#include <charconv>

#include "platform/ad_service.h"
#include "platform/interrupted.h"
#include "platform/platform.h"
#include "platform/state_report.h"
#include "platform/text_field.h"

namespace rs {

namespace {

// A lesson is always its picker's child while it runs; one that is not
// (dropped by other code) ends the step that needs the parent, like a
// missing instance.
class NoParentClip : public ActionInterrupted {
 public:
  NoParentClip() : ActionInterrupted("lesson has no parent clip") {}
};

}  // namespace

std::string LessonClip::answerTargetName(int exercise, int step) {
  return "clip_" + std::to_string(exercise) + "_" + std::to_string(step);
}

std::string LessonClip::scoreText(double score) {
  // Fixed notation in its shortest exact form: whole numbers come out as
  // their plain digits, without exponent or decimal point.
  char digits[400];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, score, std::chars_format::fixed);
  if (error != std::errc()) return {};
  return std::string(digits, end);
}

LessonClip::LessonClip(InterstitialAtClose interstitialAtClose) : interstitialAtClose_(interstitialAtClose) {
  bindFrameActions();
}

void LessonClip::bindFrameActions() {
  bindFrame<&LessonClip::enterStartScreen>(kStartScreen);
  bindFrame<&LessonClip::enterFirstWaitingFrame>(waitingFrame(1));
  bindFrame<&LessonClip::enterFirstAnswerStepOfFirstExercise>(answerStepFrame(1, 1));
  for (int exercise = 1; exercise <= kExercises; ++exercise) {
    if (exercise > 1) {
      bindFrame<&LessonClip::enterWaitingFrame>(waitingFrame(exercise));
      bindFrame(answerStepFrame(exercise, 1), [this, exercise] { enterFirstAnswerStep(exercise); });
    }
    for (int step = 2; step <= kAnswerSteps; ++step) {
      bindFrame(answerStepFrame(exercise, step), [this, exercise, step] { enterLaterAnswerStep(exercise, step); });
    }
    bindFrame<&LessonClip::enterPlayFrame>(playFrame(exercise));
  }
  bindFrame<&LessonClip::enterEndFrame>(kEndFrame);
  bindFrame<&LessonClip::enterClosingFrame>(kClosingFrame);
}

void LessonClip::enterStartScreen() {
  stop();
  stopAllSounds();
  score_ = 0;
  wire<&LessonClip::onPlayPressed>(kPlayButton);
  wire<&LessonClip::onClosePressed>(kCloseButton);
}

// Entered only by moves that stop, so it needs no stop of its own.
void LessonClip::enterFirstWaitingFrame() { wire<&LessonClip::onBackPressed>(kBackButton); }

void LessonClip::enterFirstAnswerStepOfFirstExercise() {
  stop();
  wireAnswerTarget(1, 1);
  wire<&LessonClip::onErrorPressed>(kErrorButton);
}

void LessonClip::enterWaitingFrame() { stop(); }

void LessonClip::enterFirstAnswerStep(int exercise) {
  stop();
  wireAnswerTarget(exercise, 1);
}

// Entered only by one-frame advances, which stop.
void LessonClip::enterLaterAnswerStep(int exercise, int step) { wireAnswerTarget(exercise, step); }

void LessonClip::enterPlayFrame() { play(); }

void LessonClip::enterEndFrame() {
  stop();
  if (score_ > kPassMark) gotoAndStop(kPassScreen);
}

// The lesson leaves its picker whatever the ad service does: an ad call that
// fails still ends the action with its error, but not with the lesson's
// opaque panels left over the lesson list.
void LessonClip::enterClosingFrame() {
  stopAllSounds();
  try {
    if (interstitialAtClose_ == InterstitialAtClose::Yes) showReadyInterstitial();
  } catch (...) {
    leaveParent();
    throw;
  }
  leaveParent();
}

void LessonClip::showReadyInterstitial() {
  AdService& ads = platform().ads;
  if (ads.isInterstitialReady()) ads.showInterstitial();
}

void LessonClip::leaveParent() { parentOrInterrupt().removeChild(*this); }

void LessonClip::onPlayPressed() { gotoAndStop(kFirstWaitingFrame); }

// The picker moves first: once the closing frame has run, the lesson has no
// parent through which to reach it.
void LessonClip::onClosePressed() {
  parentOrInterrupt().gotoAndStop(kParentLessonList);
  gotoAndStop(kClosingFrame);
}

void LessonClip::onBackPressed() { gotoAndStop(kStartScreen); }

void LessonClip::onErrorPressed() { nextFrame(); }

void LessonClip::onAnswerTargetPressed() {
  score_ += 1;
  DisplayObject& shown = instance(kScoreText);
  if (shown.kind() != DisplayKind::Text) throw MissingInstance(std::string(kScoreText));
  static_cast<TextField&>(shown).setText(scoreText(score_));
}

void LessonClip::wireAnswerTarget(int exercise, int step) {
  wire<&LessonClip::onAnswerTargetPressed>(answerTargetName(exercise, step));
}

Clip& LessonClip::parentOrInterrupt() const {
  Clip* parent = parentClip();
  if (!parent) throw NoParentClip();
  return *parent;
}

void LessonClip::reportState(StateReport& report) const { report.number("score", score_); }

}  // namespace rs
