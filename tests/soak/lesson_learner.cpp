#include "tests/soak/lesson_learner.h"

#include "lessons/lesson_clip.h"
#include "platform/stage.h"

namespace rs::soak {

namespace {

constexpr int kGiveUpPerMille = 2;   // a close from wherever the lesson stands
constexpr int kLongTick = 30;        // ticks while the lesson listens or plays on
constexpr int kAnswerClipTick = 12;  // an answer pad steps the lesson on its frame 10
constexpr std::string_view kInnerButtonPrefix = "btn_play_resp_";

// The answer pad's inner button, which both scores (through the pad) and
// steps the lesson; the pad itself when it has none.
DisplayObject& answerButtonOf(DisplayObject& target) {
  for (const auto& child : target.children()) {
    if (child->name().starts_with(kInnerButtonPrefix) && child->isInteractive()) return *child;
  }
  return target;
}

bool answerClipPlaying(const DisplayObject& target) {
  const auto* clip = dynamic_cast<const Clip*>(&target);
  return clip && clip->currentFrame() > 1;
}

}  // namespace

LessonLearner::LessonLearner(Stage& stage, std::mt19937_64& random, std::string& lastEvent, int accuracyPercent)
    : stage_(stage), random_(random), lastEvent_(lastEvent), accuracyPercent_(accuracyPercent) {}

bool LessonLearner::chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }

void LessonLearner::step(LessonClip& lesson) {
  int frame = lesson.currentFrame();
  if (frame >= LessonClip::kEndFrame) return onEnd(lesson);
  if (frame >= LessonClip::kStartScreen && std::uniform_int_distribution<int>(0, 999)(random_) < kGiveUpPerMille) {
    return pressNamed(lesson, LessonClip::kCloseButton);
  }
  if (frame == LessonClip::kStartScreen) return onStartScreen(lesson);
  if (frame < LessonClip::kFirstWaitingFrame) return tick(kLongTick);
  int exercise = LessonClip::exerciseAt(frame);
  int offset = frame - LessonClip::waitingFrame(exercise);
  if (offset == 0) return onWaitingFrame(lesson);
  if (offset <= LessonClip::kAnswerSteps) return onAnswerStep(lesson, exercise, offset);
  return tick(kLongTick);
}

void LessonLearner::onStartScreen(LessonClip& lesson) {
  if (chance(90)) return pressNamed(lesson, LessonClip::kPlayButton);
  tick(kLongTick);
}

// Mostly listens the bar out; now and then skips it with the error button.
void LessonLearner::onWaitingFrame(LessonClip& lesson) {
  if (chance(30) && lesson.findInstance(LessonClip::kErrorButton)) return pressNamed(lesson, LessonClip::kErrorButton);
  return tick(kLongTick);
}

void LessonLearner::onAnswerStep(LessonClip& lesson, int exercise, int step) {
  DisplayObject* target = lesson.findInstance(LessonClip::answerTargetName(exercise, step));
  if (target && answerClipPlaying(*target)) return tick(kAnswerClipTick);
  if (target && chance(accuracyPercent_)) return press(answerButtonOf(*target));
  if (lesson.findInstance(LessonClip::kErrorButton)) return pressNamed(lesson, LessonClip::kErrorButton);
  return tick(kLongTick);
}

// The score stands until the learner closes the lesson or goes back to its
// start screen to play it again.
void LessonLearner::onEnd(LessonClip& lesson) {
  if (chance(30)) return pressNamed(lesson, LessonClip::kCloseButton);
  if (chance(10)) return pressNamed(lesson, LessonClip::kBackButton);
  tick(kLongTick);
}

void LessonLearner::press(DisplayObject& target) {
  lastEvent_ = "learner press " + target.name();
  stage_.press(target);
}

void LessonLearner::pressNamed(LessonClip& lesson, std::string_view name) {
  DisplayObject* target = lesson.findInstance(name);
  if (!target) {
    lastEvent_ = "learner press " + std::string(name) + " (not there)";
    return;
  }
  press(*target);
}

void LessonLearner::tick(int most) {
  int ticks = std::uniform_int_distribution<int>(1, most)(random_);
  lastEvent_ = "learner tick " + std::to_string(ticks);
  for (int i = 0; i < ticks; ++i) stage_.tick();
}

}  // namespace rs::soak
