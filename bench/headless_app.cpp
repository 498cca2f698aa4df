#include "bench/headless_app.h"

#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "lessons/lesson_clip.h"
#include "platform/clip.h"
#include "platform/headless/headless_driver.h"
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

std::filesystem::path HeadlessApp::appFolder() { return RS_BENCH_APP_FOLDER; }

HeadlessApp::HeadlessApp() {
  registerLauncherClasses(classes_);
  registerCourseClasses(classes_);
  registerLessonClasses(classes_);
  setup_.appFolder = appFolder();
  setup_.classes = &classes_;
  driver_ = std::make_unique<HeadlessDriver>(setup_, out_, err_);
  if (!driver_->start()) throw WalkFailed("the launcher movie did not start: " + err_.str());
}

HeadlessApp::~HeadlessApp() = default;

Stage& HeadlessApp::stage() { return driver_->host().stage(); }

void HeadlessApp::command(const std::string& line) {
  out_.str("");
  driver_->execute(line);
  const std::string answer = out_.str();
  if (answer.find("error: ") != std::string::npos) throw WalkFailed("'" + line + "' answered " + answer);
}

void HeadlessApp::tick(int count) {
  for (int i = 0; i < count; ++i) stage().tick();
}

Clip* HeadlessApp::findClass(std::string_view className, const DisplayObject* from) const {
  const DisplayObject* start = from ? from : driver_->host().stage().root();
  if (!start) return nullptr;
  if (start->kind() == DisplayKind::Clip && start->className() == className) {
    return const_cast<Clip*>(static_cast<const Clip*>(start));
  }
  auto found = depthFirst(*start, [&](const DisplayObject& node) {
    return node.kind() == DisplayKind::Clip && node.className() == className;
  });
  return static_cast<Clip*>(found);
}

DisplayObject* HeadlessApp::findNamePrefix(const DisplayObject& from, std::string_view prefix) const {
  return depthFirst(from, [&](const DisplayObject& node) { return node.name().starts_with(prefix); });
}

void HeadlessApp::openCourse() {
  command("press button_1");
  for (int ticks = 0; ticks < kMaxTicksToLoad; ++ticks) {
    Clip* menu = findClass("CourseMenu");
    if (menu && menu->currentFrame() == kLanguageMenuFrame) return;
    tick();
  }
  throw WalkFailed("the course did not reach its language menu");
}

void HeadlessApp::openLevelOne() {
  command("press button_esp");
  command("press btn_esp_1");
}

Clip* HeadlessApp::lesson() const {
  return lesson_ ? findClass("mc_rit_" + std::to_string(lesson_)) : nullptr;
}

int HeadlessApp::openAndStartLesson(int lesson) {
  lesson_ = lesson;
  command("press btn_lec" + std::to_string(lesson) + "_rit");
  for (int ticks = 0; ticks < kMaxTicksToLoad; ++ticks) {
    Clip* shown = this->lesson();
    if (shown && shown->currentFrame() == LessonClip::kStartScreen) {
      command("press btn_play");
      if (this->lesson()->currentFrame() != LessonClip::kFirstWaitingFrame) {
        throw WalkFailed("btn_play did not lead to the first waiting frame");
      }
      return ticks;
    }
    tick();
  }
  throw WalkFailed("the lesson never reached its start screen");
}

int HeadlessApp::tickUntilLessonLeaves(int frame, int maxTicks) {
  for (int ticks = 1; ticks <= maxTicks; ++ticks) {
    tick();
    Clip* shown = lesson();
    if (!shown) throw WalkFailed("the lesson left the display");
    if (shown->currentFrame() != frame) return ticks;
  }
  throw WalkFailed("the lesson stays on frame " + std::to_string(frame));
}

DisplayObject& HeadlessApp::answerButton() const {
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

}  // namespace rs::bench
