// Resident memory of the desktop front end walking the real course in a real
// window (scripts/run-benchmarks runs it under Xvfb with the software
// renderer and the dummy audio driver):
//   rs_bench_sdl_memory [LESSONS]     default 50: every lesson of every level
// The title screen is measured first, and the walk against it in the same
// run: the walk's peak against the title screen's peak, and each lesson's
// settled figure once it has closed against the figure before it opened.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "bench/headless_app.h"
#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "platform/class_registry.h"
#include "host/stream_diagnostics.h"
#include "frontends/sdl/desktop_app.h"
#include "host/stream_debug_log.h"
#include "frontends/sdl/display_renderer.h"
#include "frontends/sdl/sdl_browser.h"
#include "frontends/sdl/sdl_display.h"
#include "frontends/sdl/sdl_sound_mixer.h"
#include "tests/window/resident_memory.h"
#include "tests/window/watched_mixer.h"
#include "walk/desktop_walk.h"

namespace {

using rs::test::ResidentMemory;

constexpr int kLevels = 5;
constexpr int kLessonsPerLevel = 10;
constexpr int kSettleTicks = 24;  // one second on a still screen
// Measured against the title screen's peak, so it limits growth during the walk, not total memory.
constexpr double kPeakAllowanceMiB = 64;
// A fraction of the figure before the lesson: from 80 MiB, a lesson may settle at up to 88 MiB.
constexpr double kSettledAllowance = 0.10;

double nowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double mib(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// The lesson with the largest relative growth. The starting value lies below any real change, so
// the first lesson replaces it even when memory shrank.
struct Worst {
  double change = -1e9;
  std::string lesson;
};

// Measures the title screen, then reads memory before and after each lesson and keeps the highest
// peak and the worst settled change for the summary. Returns 1 if the display or app does not open
// or the walk stops early; a missed goal is only printed and still returns 0.
int walk(int lessons) {
  rs::ClassRegistry classes;
  rs::registerLauncherClasses(classes);
  rs::registerCourseClasses(classes);
  rs::registerLessonClasses(classes);
  rs::AppSetup setup;
  setup.appFolder = rs::bench::HeadlessApp::appFolder();
  setup.classes = &classes;
  const auto display = rs::DesktopApp::openDisplay();
  if (!display) return 1;
  rs::StreamDiagnostics diagnostics(std::cerr);
  // Log text collects in this process, so whatever is logged counts in the resident figures.
  std::ostringstream logLines;
  rs::StreamDebugLog log(logLines, std::nullopt, diagnostics);
  rs::SdlSoundMixer sound(diagnostics);
  // The app plays through this wrapper, whose counts are printed at the end. Both mixers are
  // declared before the app and so outlive it.
  rs::test::WatchedMixer watched(sound);
  rs::SdlBrowser browser(diagnostics);
  rs::DesktopApp app(setup, rs::DesktopServices{*display, watched, browser, log, diagnostics, &sound});
  if (!app.open()) return 1;

  rs::walk::DesktopWalk walk(app);
  app.redrawIfChanged();
  walk.tick(kSettleTicks);
  const ResidentMemory title = ResidentMemory::read();
  std::printf("title screen: peak %.1f MiB, settled %.1f MiB\n", title.peak, title.now);
  if (!ResidentMemory::resetPeak()) std::printf("(the peak cannot be reset here: the walk's peak includes start-up)\n");

  const double start = nowSeconds();
  Worst worst;
  double walkPeak = 0;
  int walked = 0;
  try {
    walk.openCourse();
    walk.chooseLanguage();
    // Both loops watch the running total: 13 lessons means all ten of level 1 and three of level
    // 2.
    for (int level = 1; level <= kLevels && walked < lessons; ++level) {
      walk.openLevel(level);
      for (int lesson = 1; lesson <= kLessonsPerLevel && walked < lessons; ++lesson, ++walked) {
        walk.tick(kSettleTicks);
        // Read before the reset, because this peak covers the way here since the last one, such as
        // opening the level. After the reset, the next peak belongs to this lesson alone.
        const ResidentMemory before = ResidentMemory::read();
        ResidentMemory::resetPeak();
        walk.playLesson(lesson);
        walk.tick(kSettleTicks);
        const ResidentMemory after = ResidentMemory::read();
        walkPeak = std::max({walkPeak, before.peak, after.peak});
        // Relative to the lesson's own start: 80 MiB before and 84 after gives 0.05, printed as
        // +5.0%.
        const double change = (after.now - before.now) / before.now;
        const std::string name = std::to_string(level) + "." + std::to_string(lesson);
        std::printf(
            "lesson %-5s before %6.1f MiB, its peak %6.1f MiB, after closing %6.1f MiB (%+5.1f%%); "
            "kept: textures %.1f MiB, sounds %.1f MiB\n",
            name.c_str(), before.now, after.peak, after.now, 100 * change, mib(app.renderer().pictures().bytes()),
            mib(sound.store() ? sound.store()->bytes() : 0));
        if (change > worst.change) worst = {change, name};
        ResidentMemory::resetPeak();
      }
      // Also runs after a level cut short by the lesson limit, so the closing figure is taken on
      // the level menu.
      walk.leaveLevel();
    }
  } catch (const rs::walk::WalkFailed& failed) {
    std::fprintf(stderr, "the walk stopped: %s\n", failed.what());
    return 1;
  }
  walk.tick(kSettleTicks);
  const ResidentMemory end = ResidentMemory::read();
  // Takes in the peak of leaving the last level, which no lesson's reading covers.
  walkPeak = std::max(walkPeak, end.peak);
  // With a title peak of 90 MiB and a walk peak of 140, growth is 50 and the goal of 64 is met.
  const double growth = walkPeak - title.peak;
  std::printf(
      "walk of %d lessons in %.0f s: peak %.1f MiB = title screen's peak + %.1f MiB, %.2fx it "
      "(goal: + %.0f MiB at most): %s\n",
      walked, nowSeconds() - start, walkPeak, growth, walkPeak / title.peak, kPeakAllowanceMiB,
      growth <= kPeakAllowanceMiB ? "met" : "missed");
  // Only growth can miss this goal; a lesson that ends with less memory passes however large the
  // drop.
  std::printf(
      "settled after a lesson closed: worst %+.1f%% of the figure before it opened, lesson %s "
      "(goal: within %.0f%%): %s\n",
      100 * worst.change, worst.lesson.c_str(), 100 * kSettledAllowance,
      worst.change <= kSettledAllowance ? "met" : "missed");
  std::printf("sounds started: %d, of which decoded only as they started: %d (goal: none)\n", watched.plays(),
              watched.decodedAsTheyStarted());
  std::printf("after the walk, on the level menu: %.1f MiB = %.2fx the title screen's settled figure\n", end.now,
              end.now / title.now);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int lessons = argc >= 2 ? std::atoi(argv[1]) : kLevels * kLessonsPerLevel;
  // Text that is not a number becomes 0 in atoi and so ends here too.
  if (lessons <= 0 || lessons > kLevels * kLessonsPerLevel) {
    std::fprintf(stderr, "usage: rs_bench_sdl_memory [LESSONS, 1 to %d]\n", kLevels * kLessonsPerLevel);
    return 2;
  }
  return walk(lessons);
}
