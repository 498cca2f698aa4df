#include "tests/window/lesson_walk.h"

#include "launcher/launcher.h"
#include "lessons/lesson_clip.h"
#include "platform/clip.h"
#include "frontends/sdl/desktop_app.h"

namespace rs::test {

namespace {

constexpr int kMaxTicksToArrive = 400;
constexpr int kLanguageMenuFrame = 2;
constexpr const char* kLanguage = "esp";

template <typename Matches>
DisplayObject* depthFirst(const DisplayObject& node, const Matches& matches) {
  for (const auto& child : node.children()) {
    if (matches(*child)) return child.get();
    if (DisplayObject* found = depthFirst(*child, matches)) return found;
  }
  return nullptr;
}

std::string lessonClass(int level, int lesson) {
  std::string name = "mc_rit_" + std::to_string(lesson);
  return level == 1 ? name : name + "_" + std::to_string(level);
}

}  // namespace

// Each tick is followed by the frame's idle time, as the window's loop gives it.
void LessonWalk::tick() {
  app_.host().stage().tick();
  app_.redrawIfChanged();
  app_.decodeAheadFor(static_cast<std::uint64_t>(1e6 / app_.host().frameRate()));
}

void LessonWalk::standStill(int ticks) {
  for (int i = 0; i < ticks; ++i) tick();
}

void LessonWalk::press(DisplayObject& target) {
  app_.host().stage().press(target);
  app_.redrawIfChanged();
}

void LessonWalk::press(std::string_view name) {
  auto target = app_.host().stage().findTopmost(name);
  if (!target) throw WalkFailed("nothing named " + std::string(name) + " to press");
  press(*target);
}

Clip* LessonWalk::findClass(std::string_view className) const {
  Clip* root = app_.host().stage().root();
  if (!root) return nullptr;
  return static_cast<Clip*>(depthFirst(*root, [&](const DisplayObject& node) {
    return node.kind() == DisplayKind::Clip && node.className() == className;
  }));
}

std::shared_ptr<Clip> LessonWalk::awaitClass(std::string_view className, int frame) {
  for (int ticks = 0; ticks < kMaxTicksToArrive; ++ticks) {
    Clip* found = findClass(className);
    if (found && found->currentFrame() == frame) return std::static_pointer_cast<Clip>(found->shared_from_this());
    tick();
  }
  throw WalkFailed(std::string(className) + " never stood on frame " + std::to_string(frame));
}

void LessonWalk::openCourse() {
  press(Launcher::kStartButton);
  awaitClass("CourseMenu", kLanguageMenuFrame);
  press(std::string("button_") + kLanguage);
}

void LessonWalk::openLevel(int level) {
  level_ = level;
  press(std::string("btn_") + kLanguage + "_" + std::to_string(level));
}

void LessonWalk::leaveLevel(int level) { press(std::string("button_reg_") + kLanguage + "_" + std::to_string(level)); }

void LessonWalk::playLesson(int level, int lesson) {
  press("btn_lec" + std::to_string(lesson) + "_rit");
  std::weak_ptr<Clip> opened = awaitClass(lessonClass(level, lesson), LessonClip::kStartScreen);
  press(LessonClip::kPlayButton);
  for (int moves = 0; moves < 20 * kMaxTicksToArrive; ++moves) {
    auto shown = opened.lock();
    if (!shown) throw WalkFailed(lessonClass(level, lesson) + " left the display before its end");
    const int frame = shown->currentFrame();
    if (frame == LessonClip::kEndFrame || frame == LessonClip::kPassScreen) {
      shown.reset();
      close(opened);
      return;
    }
    const int exercise = (frame + 5) / 10;
    const bool onStep = frame > LessonClip::waitingFrame(exercise) && frame < LessonClip::playFrame(exercise);
    if (frame == LessonClip::answerStepFrame(exercise, 1)) {
      tapAnswerPad(*shown);
    } else if (frame != LessonClip::kFirstWaitingFrame && !shown->isPlaying() && (onStep || frame % 10 == 5)) {
      press(LessonClip::kErrorButton);
    } else {
      shown.reset();
      tick();
    }
  }
  throw WalkFailed(lessonClass(level, lesson) + " never reached its end");
}

// A tap on the answer pad scores and plays the pad, which steps the lesson on.
void LessonWalk::tapAnswerPad(Clip& lesson) {
  const int frame = lesson.currentFrame();
  const int exercise = (frame + 5) / 10;
  DisplayObject* target =
      lesson.findInstance(LessonClip::answerTargetName(exercise, frame - LessonClip::waitingFrame(exercise)));
  if (!target) throw WalkFailed("no answer target on frame " + std::to_string(frame));
  DisplayObject* pad =
      depthFirst(*target, [](const DisplayObject& node) { return node.name().starts_with("btn_play_resp_"); });
  press(pad ? *pad : *target);
  for (int ticks = 0; ticks < kMaxTicksToArrive && lesson.currentFrame() == frame; ++ticks) tick();
}

void LessonWalk::close(std::weak_ptr<Clip> lesson) {
  press(LessonClip::kCloseButton);
  if (!lesson.expired()) throw WalkFailed("the close button left the lesson on display");
  auto& ads = app_.host().ads();
  if (ads.interstitialShowing()) {
    ads.dismissInterstitial();
    app_.host().stage().deliverEvents();
  }
  tick();
}

}  // namespace rs::test
