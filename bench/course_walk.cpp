#include "bench/course_walk.h"

#include "lessons/lesson_clip.h"
#include "platform/clip.h"
#include "platform/stage.h"

namespace rs::bench {

namespace {

constexpr int kLanguageMenuFrame = 2;
constexpr int kMaxTicksToLoad = 200;

template <typename Visit>
DisplayObject* depthFirst(const DisplayObject& node, const Visit& matches) {
  for (const auto& child : node.children()) {
    if (matches(*child)) return child.get();
    if (DisplayObject* found = depthFirst(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

void CourseWalk::press(const std::string& name) {
  auto target = stage().findTopmost(name);
  if (!target) throw WalkFailed("no instance " + name + " to press");
  stage().press(*target);
}

void CourseWalk::tick(int count) {
  for (int i = 0; i < count; ++i) stage().tick();
}

Clip* CourseWalk::findClass(std::string_view className, const DisplayObject* from) {
  const DisplayObject* start = from ? from : stage().root();
  if (!start) return nullptr;
  if (start->kind() == DisplayKind::Clip && start->className() == className) {
    return const_cast<Clip*>(static_cast<const Clip*>(start));
  }
  auto found = depthFirst(*start, [&](const DisplayObject& node) {
    return node.kind() == DisplayKind::Clip && node.className() == className;
  });
  return static_cast<Clip*>(found);
}

DisplayObject* CourseWalk::findNamePrefix(const DisplayObject& from, std::string_view prefix) const {
  return depthFirst(from, [&](const DisplayObject& node) { return node.name().starts_with(prefix); });
}

void CourseWalk::openCourse() {
  press("button_1");
  for (int ticks = 0; ticks < kMaxTicksToLoad; ++ticks) {
    Clip* menu = findClass("CourseMenu");
    if (menu && menu->currentFrame() == kLanguageMenuFrame) return;
    tick();
  }
  throw WalkFailed("the course did not reach its language menu");
}

void CourseWalk::openLevelOne() {
  press("button_esp");
  press("btn_esp_1");
}

Clip* CourseWalk::lesson() { return lesson_ ? findClass("mc_rit_" + std::to_string(lesson_)) : nullptr; }

int CourseWalk::openLesson(int lesson) {
  lesson_ = lesson;
  press("btn_lec" + std::to_string(lesson) + "_rit");
  for (int ticks = 0; ticks < kMaxTicksToLoad; ++ticks) {
    Clip* shown = this->lesson();
    if (shown && shown->currentFrame() == LessonClip::kStartScreen) return ticks;
    tick();
  }
  throw WalkFailed("the lesson never reached its start screen");
}

int CourseWalk::openAndStartLesson(int lesson) {
  const int ticks = openLesson(lesson);
  press("btn_play");
  if (this->lesson()->currentFrame() != LessonClip::kFirstWaitingFrame) {
    throw WalkFailed("btn_play did not lead to the first waiting frame");
  }
  return ticks;
}

void CourseWalk::standOnAnswerStep() {
  openCourse();
  openLevelOne();
  openAndStartLesson(1);
  tickUntilLessonLeaves(LessonClip::kFirstWaitingFrame, kMaxTicksPerAdvance);
  Clip* shown = lesson();
  if (!isAnswerStep(shown->currentFrame()) || shown->isPlaying()) {
    throw WalkFailed("the lesson does not wait on an answer step");
  }
}

int CourseWalk::tickUntilLessonLeaves(int frame, int maxTicks) {
  for (int ticks = 1; ticks <= maxTicks; ++ticks) {
    tick();
    Clip* shown = lesson();
    if (!shown) throw WalkFailed("the lesson left the display");
    if (shown->currentFrame() != frame) return ticks;
  }
  throw WalkFailed("the lesson stays on frame " + std::to_string(frame));
}

DisplayObject& CourseWalk::answerButton() {
  Clip* shown = lesson();
  if (!shown) throw WalkFailed("no lesson on display");
  const int frame = shown->currentFrame();
  const int exercise = (frame + 5) / 10;
  const int step = frame - LessonClip::waitingFrame(exercise);
  DisplayObject* target = shown->findInstance(LessonClip::answerTargetName(exercise, step));
  if (!target) throw WalkFailed("no answer target on frame " + std::to_string(frame));
  DisplayObject* inner = findNamePrefix(*target, "btn_play_resp_");
  return inner ? *inner : *target;
}

bool CourseWalk::isAnswerStep(int frame) {
  if (frame < LessonClip::kFirstWaitingFrame || frame >= LessonClip::kEndFrame) return false;
  const int step = frame - LessonClip::waitingFrame((frame + 5) / 10);
  return step >= 1 && step <= LessonClip::kAnswerSteps;
}

bool CourseWalk::isLessonEnd(int frame) { return frame == LessonClip::kEndFrame || frame == LessonClip::kPassScreen; }

}  // namespace rs::bench
