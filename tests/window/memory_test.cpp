// The window's memory over a walk of real lessons: a lesson's pictures and
// sounds go when it closes, the walk stays near the title screen, and no
// sound waits to be decoded when its frame comes.
#include <gtest/gtest.h>

#include <algorithm>

#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "frontends/sdl/sdl_display.h"
#include "frontends/sdl/sdl_sound_mixer.h"
#include "tests/window/resident_memory.h"
#include "tests/window/watched_mixer.h"
#include "tests/window/window_fixture.h"
#include "walk/desktop_walk.h"

namespace rs::test {
namespace {

constexpr int kSettleTicks = 24;
constexpr double kPeakAllowanceMiB = 64;
constexpr double kSettledAllowance = 0.10;

TEST(WindowMemory, EachClosedLessonLeavesTheFigureWhereItWasThePeakStaysNearAndSoundsAreReadyAhead) {
#ifdef RS_SANITIZED
  GTEST_SKIP() << "resident memory under the sanitizers tells nothing of the app's own";
#endif
  useTestDrivers("dummy", false);
  ClassRegistry classes;
  registerLauncherClasses(classes);
  registerCourseClasses(classes);
  registerLessonClasses(classes);
  AppSetup setup;
  setup.appFolder = RS_APP_FOLDER;
  setup.classes = &classes;
  FakeDiagnostics diagnostics;
  FakeDebugLog log;
  FakeBrowser browser;
  const auto display = DesktopApp::openDisplay();
  ASSERT_NE(display, nullptr);
  SdlSoundMixer sound(diagnostics);
  WatchedMixer watched(sound);
  DesktopApp app(setup, DesktopServices{*display, watched, browser, log, diagnostics, &sound});
  ASSERT_TRUE(app.open());
  walk::DesktopWalk walk(app);
  app.redrawIfChanged();
  walk.tick(kSettleTicks);
  const ResidentMemory title = ResidentMemory::read();
  ASSERT_GT(title.now, 0) << "no figures from /proc/self/status";
  ASSERT_TRUE(ResidentMemory::resetPeak());

  double peak = 0;
  walk.openLessonList(1);
  // The first lesson fills what stays for the whole run within its bounds
  // (fonts at each size, glyphs, the text and sound caches); each lesson
  // after it must leave the figure where it was.
  walk.playLesson(1);
  for (int lesson = 2; lesson <= 5; ++lesson) {
    walk.tick(kSettleTicks);
    const ResidentMemory before = ResidentMemory::read();
    walk.playLesson(lesson);
    walk.tick(kSettleTicks);
    const ResidentMemory after = ResidentMemory::read();
    peak = std::max(peak, after.peak);
    EXPECT_LE(after.now, before.now * (1 + kSettledAllowance))
        << "lesson " << lesson << ": " << before.now << " MiB before it opened, " << after.now << " after it closed";
  }
  EXPECT_LE(peak, title.peak + kPeakAllowanceMiB) << "the title screen's peak was " << title.peak << " MiB";
  if (sound.isOpen()) {
    EXPECT_GT(watched.plays(), 100);
    // Each tick's idle time is wall-clock time, as in the window's loop; on a
    // machine busy with other work it can fall short of a whole decode now
    // and then. Sounds held too late would be finished at their start by the
    // hundred.
    EXPECT_LE(watched.decodedAsTheyStarted() * 100, watched.plays()) << "sounds decoded ahead of their frames";
  }
  EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
}

}  // namespace
}  // namespace rs::test
