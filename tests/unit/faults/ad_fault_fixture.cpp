#include "tests/unit/faults/ad_fault_fixture.h"

#include <algorithm>

#include "course/course_classes.h"
#include "course/lesson_picker.h"
#include "launcher/launcher_classes.h"
#include "launcher/launcher_settings.h"
#include "lessons/lesson_classes.h"
#include "lessons/lesson_clip.h"
#include "platform/loader.h"
#include "tests/fakes/launcher_log_check.h"

namespace rs::test {

namespace {

constexpr int kOpenedLesson = 3;  // its class shows an interstitial at close
constexpr const char* kButtonSymbols =
    R"("button":{"kind":"button","parts":[{"symbol":"box"}]})"
    R"(,"box":{"kind":"shape","shape":"rect","width":40,"height":20,"fill":"#336699"})";

std::string pickerSymbol() {
  std::string buttons;
  for (int lesson = 1; lesson <= kLessonsPerLevel; ++lesson) {
    if (!buttons.empty()) buttons += ",";
    buttons += placement(LessonPicker::lessonButtonName(lesson), "button", 1, 1, lesson, 0, 20.0 * lesson);
  }
  return clipSymbol(20, buttons);
}

std::string lessonSymbol() {
  return clipSymbol(270, placement(std::string(LessonClip::kPlayButton), "button", 2, 2, 1, 10, 10) + "," +
                             placement(std::string(LessonClip::kCloseButton), "button", 2, 270, 2, 100, 10));
}

}  // namespace

std::string faultLauncherMovie() {
  return movieJson("Launcher", R"("Launcher":)" + clipSymbol(5, placement("button_1", "button", 1, 5, 1, 10, 150)) +
                                   "," + kButtonSymbols);
}

std::string faultContentMovie() {
  return movieJson("Content", R"("Content":)" + clipSymbol(1, placement("picker", "ESP1_17", 1, 1, 1)) +
                                  R"(,"ESP1_17":)" + pickerSymbol() + R"(,"mc_rit_3":)" + lessonSymbol() + "," +
                                  kButtonSymbols);
}

AdFaultApp::AdFaultApp() {
  registerLauncherClasses(tp.classes);
  registerCourseClasses(tp.classes);
  registerLessonClasses(tp.classes);
  tp.movies.files[std::string(launcher_settings::kContentMovie)] = faultContentMovie();
  Platform platform = tp.platform();
  stage = std::make_unique<Stage>(Platform{platform.sound, ads, platform.browser, platform.log, platform.movies,
                                           platform.diagnostics, platform.classes, platform.events});
}

AdFaultApp::~AdFaultApp() { stage.reset(); }

void AdFaultApp::startLauncher() {
  auto movie = tp.parse(faultLauncherMovie());
  stage->setRoot(tp.make(movie, "Launcher"));
}

void AdFaultApp::tick(int count) {
  for (int i = 0; i < count; ++i) stage->tick();
}

Launcher& AdFaultApp::launcher() const { return static_cast<Launcher&>(*stage->root()); }

void AdFaultApp::pressStartButton() {
  bool unloading = !launcher().loadsOnNextPress() && launcher().loader();
  stage->press(launcher().instance(Launcher::kStartButton));
  if (unloading) ads.contentUnloaded();
}

Clip* AdFaultApp::content() const {
  const Loader* loader = launcher().loader();
  return loader ? loader->content() : nullptr;
}

Clip* AdFaultApp::lesson() const {
  Clip* shown = content();
  auto* picker = shown ? dynamic_cast<Clip*>(shown->findInstance("picker")) : nullptr;
  if (!picker || picker->children().empty()) return nullptr;
  return dynamic_cast<LessonClip*>(picker->children().back().get());
}

bool AdFaultApp::openLesson() {
  for (int i = 0; i < 10 && !content(); ++i) tick();
  Clip* shown = content();
  auto* picker = shown ? dynamic_cast<Clip*>(shown->findInstance("picker")) : nullptr;
  DisplayObject* button = picker ? picker->findInstance(LessonPicker::lessonButtonName(kOpenedLesson)) : nullptr;
  if (!button) return false;
  stage->press(*button);
  tick(3);
  return lesson() && lesson()->currentFrame() == LessonClip::kStartScreen;
}

bool AdFaultApp::closeLesson() {
  Clip* open = lesson();
  DisplayObject* close = open ? open->findInstance(LessonClip::kCloseButton) : nullptr;
  if (!close) return false;
  stage->press(*close);
  return lesson() == nullptr;
}

void AdFaultApp::dismissAd() {
  ads.dismiss();
  stage->deliverEvents();
}

::testing::AssertionResult AdFaultApp::endsWithPendingRequestOrLoggedRefusal() const {
  if (ads.slot() != FaultyAdService::Slot::Empty) return ::testing::AssertionSuccess();
  const auto& lines = tp.log.lines;
  auto refusals = std::count(lines.begin(), lines.end(), std::string(Launcher::kRequestRefusedLine));
  if (ads.lastRequestThrew() && refusals == ads.requestsThrown()) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure() << "no interstitial requested and no refusal logged; log:";
  for (const auto& line : lines) failure << "\n  " << line;
  return failure;
}

::testing::AssertionResult AdFaultApp::logHoldsOnlyLauncherLines() const {
  for (const auto& line : tp.log.lines) {
    if (!isLauncherLogLine(line, ads.networkName())) return ::testing::AssertionFailure() << "stray line: " << line;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace rs::test
