/*
 * Drives the course by pressing named instances and ticking the stage until the expected clip or
 * frame appears, and throws WalkFailed when a bounded wait runs out. Opening a level and then a
 * lesson records both numbers, and later lookups build the lesson's class name from them, so the
 * level has to be opened first. Presses and ticks made through the walk end in a hook that a front
 * end can override.
 */
#include "walk/course_walk.h"

#include "host/app_host.h"
#include "launcher/launcher.h"
#include "lessons/lesson_clip.h"
#include "platform/clip.h"
#include "platform/stage.h"

namespace rs::walk {

namespace {

constexpr int kLanguageMenuFrame = 2;
constexpr int kMaxTicksToArrive = 400;
// 20 * 400 = 8000 moves; a move is one tick, one error press or one whole pad tap with its ticks.
constexpr int kMaxMovesPerLesson = 20 * kMaxTicksToArrive;
constexpr const char* kLanguage = "esp";

// Tests a child before its descendants and its later siblings. The starting node itself is not
// tested, so findClass checks that separately.
template <typename Matches>
DisplayObject* depthFirst(const DisplayObject& node, const Matches& matches) {
  for (const auto& child : node.children()) {
    if (matches(*child)) return child.get();
    if (DisplayObject* found = depthFirst(*child, matches)) return found;
  }
  return nullptr;
}

// Level 1 has no suffix: lesson 3 is "mc_rit_3" on level 1 and "mc_rit_3_2" on level 2.
std::string lessonClass(int level, int lesson) {
  std::string name = "mc_rit_" + std::to_string(lesson);
  return level == 1 ? name : name + "_" + std::to_string(level);
}

}  // namespace

Stage& CourseWalk::stage() { return host().stage(); }

void CourseWalk::press(DisplayObject& target) {
  stage().press(target);
  afterPress();
}

// Goes through the other overload, so afterPress runs once per press.
void CourseWalk::press(std::string_view name) {
  auto target = stage().findTopmost(name);
  if (!target) throw WalkFailed("no instance " + std::string(name) + " to press");
  press(*target);
}

void CourseWalk::tick(int count) {
  for (int i = 0; i < count; ++i) {
    stage().tick();
    afterTick();
  }
}

Clip* CourseWalk::findClass(std::string_view className, const DisplayObject* from) {
  const DisplayObject* start = from ? from : stage().root();
  if (!start) return nullptr;
  // The kind is tested first, which is what makes the static casts to Clip below valid.
  auto isOfClass = [&](const DisplayObject& node) {
    return node.kind() == DisplayKind::Clip && node.className() == className;
  };
  if (isOfClass(*start)) return const_cast<Clip*>(static_cast<const Clip*>(start));
  return static_cast<Clip*>(depthFirst(*start, isOfClass));
}

DisplayObject* CourseWalk::findNamePrefix(const DisplayObject& from, std::string_view prefix) const {
  return depthFirst(from, [&](const DisplayObject& node) { return node.name().starts_with(prefix); });
}

// Looks before it ticks, so a clip already standing on the frame gives 0.
int CourseWalk::awaitClass(std::string_view className, int frame) {
  for (int ticks = 0; ticks < kMaxTicksToArrive; ++ticks) {
    Clip* found = findClass(className);
    if (found && found->currentFrame() == frame) return ticks;
    tick();
  }
  throw WalkFailed(std::string(className) + " never stood on frame " + std::to_string(frame));
}

void CourseWalk::openCourse() {
  press(Launcher::kStartButton);
  awaitClass("CourseMenu", kLanguageMenuFrame);
}

void CourseWalk::chooseLanguage() { press(std::string("button_") + kLanguage); }

// The level is kept because leaveLevel and lessonClass build their names from it.
void CourseWalk::openLevel(int level) {
  level_ = level;
  press(std::string("btn_") + kLanguage + "_" + std::to_string(level));
}

void CourseWalk::leaveLevel() { press(std::string("button_reg_") + kLanguage + "_" + std::to_string(level_)); }

void CourseWalk::openLessonList(int level) {
  openCourse();
  chooseLanguage();
  openLevel(level);
}

// Null until a lesson has been opened, since lesson_ starts at 0; afterwards looked up afresh on
// each call, so it is also null once the clip is gone.
Clip* CourseWalk::lesson() { return lesson_ ? findClass(lessonClass(level_, lesson_)) : nullptr; }

int CourseWalk::openLesson(int lesson) {
  lesson_ = lesson;
  press("btn_lec" + std::to_string(lesson) + "_rit");
  return awaitClass(lessonClass(level_, lesson), LessonClip::kStartScreen);
}

int CourseWalk::openAndStartLesson(int lesson) {
  const int ticks = openLesson(lesson);
  press(LessonClip::kPlayButton);
  // Checked without a tick in between: the press itself must move the lesson.
  if (this->lesson()->currentFrame() != LessonClip::kFirstWaitingFrame) {
    throw WalkFailed("the play button did not lead to the first waiting frame");
  }
  return ticks;
}

void CourseWalk::playLesson(int lesson) {
  openAndStartLesson(lesson);
  // Weak, so that the walk does not keep the lesson alive and closeLesson can tell whether it was
  // really released.
  const std::weak_ptr<Clip> opened = std::static_pointer_cast<Clip>(this->lesson()->shared_from_this());
  const std::string name = lessonClass(level_, lesson);
  for (int moves = 0; moves < kMaxMovesPerLesson; ++moves) {
    // Held only while looked at, so that closing can let the lesson go.
    auto shown = opened.lock();
    if (!shown) throw WalkFailed(name + " left the display before its end");
    const int frame = shown->currentFrame();
    if (isLessonEnd(frame)) {
      // The lock has to go first, or closeLesson would find the lesson still alive and throw.
      shown.reset();
      closeLesson(opened);
      return;
    }
    const int exercise = LessonClip::exerciseAt(frame);
    const bool onStep = frame > LessonClip::waitingFrame(exercise) && frame < LessonClip::playFrame(exercise);
    // The first answer step is tapped. Other stopped frames are left by the error button if they
    // lie strictly between the waiting and play frames or their number ends in 5, such as 25.
    // Everything else, including the first waiting frame, passes by ticking.
    if (frame == LessonClip::answerStepFrame(exercise, 1)) {
      tapAnswerPad(*shown);
    } else if (frame != LessonClip::kFirstWaitingFrame && !shown->isPlaying() && (onStep || frame % 10 == 5)) {
      press(LessonClip::kErrorButton);
    } else {
      // Released before the tick, so that a lesson removed during it expires and the next lock
      // reports it.
      shown.reset();
      tick();
    }
  }
  throw WalkFailed(name + " never reached its end");
}

// A tap on the answer pad scores and plays the pad, which steps the lesson on.
void CourseWalk::tapAnswerPad(Clip& lesson) {
  // Running out of ticks does not throw here: playLesson finds the same frame again and taps once
  // more, within its limit on moves.
  const int frame = lesson.currentFrame();
  press(answerButton());
  for (int ticks = 0; ticks < kMaxTicksToArrive && lesson.currentFrame() == frame; ++ticks) tick();
}

void CourseWalk::closeLesson(const std::weak_ptr<Clip>& lesson) {
  press(LessonClip::kCloseButton);
  // Expects the press alone to drop the last owner, before any tick.
  if (!lesson.expired()) throw WalkFailed("the close button left the lesson on display");
  auto& ads = host().ads();
  if (ads.interstitialShowing()) {
    ads.dismissInterstitial();
    stage().deliverEvents();
  }
  tick();
}

void CourseWalk::standOnAnswerStep() {
  openLessonList(1);
  openAndStartLesson(1);
  // Starting leaves the lesson on its first waiting frame, so ticking off that frame should land
  // on step 1, where it must also have stopped.
  tickUntilLessonLeaves(LessonClip::kFirstWaitingFrame, kMaxTicksPerAdvance);
  Clip* shown = lesson();
  if (!isAnswerStep(shown->currentFrame()) || shown->isPlaying()) {
    throw WalkFailed("the lesson does not wait on an answer step");
  }
}

// Counts from 1 because it ticks before looking: a lesson that moves on the first tick gives 1.
// The clip is looked up after each tick, as a tick may remove it.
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
  const int exercise = LessonClip::exerciseAt(frame);
  // The step is the distance from the exercise's waiting frame: two frames past it is step 2.
  const int step = frame - LessonClip::waitingFrame(exercise);
  DisplayObject* target = shown->findInstance(LessonClip::answerTargetName(exercise, step));
  if (!target) throw WalkFailed("no answer target on frame " + std::to_string(frame));
  DisplayObject* inner = findNamePrefix(*target, "btn_play_resp_");
  return inner ? *inner : *target;
}

bool CourseWalk::isAnswerStep(int frame) {
  // The range is tested first, so exerciseAt is asked only about frames from the first waiting
  // frame up to, but not including, the end frame. A waiting frame itself gives step 0 and is no
  // answer step.
  if (frame < LessonClip::kFirstWaitingFrame || frame >= LessonClip::kEndFrame) return false;
  const int step = frame - LessonClip::waitingFrame(LessonClip::exerciseAt(frame));
  return step >= 1 && step <= LessonClip::kAnswerSteps;
}

bool CourseWalk::isLessonEnd(int frame) { return frame == LessonClip::kEndFrame || frame == LessonClip::kPassScreen; }

}  // namespace rs::walk
