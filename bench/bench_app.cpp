// The whole app on its real movies, headless, with every clip class:
//   - one tick standing on a lesson's answer step, and one tick while an
//     answer clip plays, against a bare walk of the same display tree;
//   - loading the content movie (read, parse, build symbols, first frame)
//     against parsing its JSON alone, with the heap it takes at its peak;
//   - the resident memory of the app's own executable run headless with the
//     content movie loaded;
//   - a whole lesson played from a script (every answer tapped, then closed)
//     against the same number of ticks standing on the lesson list.
// The goals are checked at the end of the run.
#include <malloc.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/headless_app.h"
#include "bench/headless_child.h"
#include "bench/ratio_reporter.h"
#include "lessons/lesson_clip.h"
#include "platform/clip.h"
#include "platform/movie.h"
#include "platform/stage.h"

// Every allocation of this program is counted, so a benchmark can tell the
// heap a step takes at its peak and what it keeps.
namespace {

std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void countAllocation(void* block) {
  const std::size_t now = heapInUse.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  std::size_t peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
}

void countRelease(void* block) { heapInUse.fetch_sub(malloc_usable_size(block)); }

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  countAllocation(block);
  return block;
}

// The compiler sees malloc and free meet new and delete through these very
// definitions, which is what replacing them means.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
  if (!block) return;
  countRelease(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
#pragma GCC diagnostic pop

namespace {

using rs::Clip;
using rs::DisplayObject;
using rs::LessonClip;
using rs::bench::HeadlessApp;
using rs::walk::CourseWalk;

constexpr double kMiB = 1024.0 * 1024.0;
constexpr int kMaxTicksPerAdvance = CourseWalk::kMaxTicksPerAdvance;

// What the goals are checked against at the end of the run.
struct Figures {
  std::vector<double> loadMillis;
  std::vector<double> firstLessonMillis;
  double loadHeapPeakMiB = 0;
  double launcherResidentMiB = 0;
  double contentResidentMiB = 0;
  double contentResidentPeakMiB = 0;
} figures;

std::size_t countNodes(const DisplayObject& node) {
  std::size_t count = 1;
  for (const auto& child : node.children()) count += countNodes(*child);
  return count;
}

void BM_Baseline_WalkAppTree(benchmark::State& state) {
  HeadlessApp app;
  app.standOnAnswerStep();
  std::size_t nodes = 0;
  for (auto _ : state) {
    nodes = countNodes(*app.stage().root());
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Baseline_WalkAppTree);

void BM_AppTickOnAnswerStep(benchmark::State& state) {
  HeadlessApp app;
  app.standOnAnswerStep();
  const int frame = app.lesson()->currentFrame();
  for (auto _ : state) app.stage().tick();
  if (app.lesson()->currentFrame() != frame) state.SkipWithError("the lesson moved while it waited");
  state.counters["nodes"] = static_cast<double>(countNodes(*app.stage().root()));
}
BENCHMARK(BM_AppTickOnAnswerStep);

// Brings the lesson to its next answer step (closing and opening it again
// after its end) and presses the answer clip's inner button; the answer clip.
std::weak_ptr<DisplayObject> pressNextAnswer(HeadlessApp& app) {
  for (int guard = 0; guard < 1000; ++guard) {
    const int frame = app.lesson()->currentFrame();
    if (CourseWalk::isLessonEnd(frame)) {
      app.command("press btn_cerrar");
      app.openAndStartLesson(1);
    } else if (CourseWalk::isAnswerStep(frame)) {
      DisplayObject& button = app.answerButton();
      std::weak_ptr<DisplayObject> answerClip = button.parent()->weak_from_this();
      app.command("press " + button.name());
      return answerClip;
    } else {
      app.tickUntilLessonLeaves(frame, kMaxTicksPerAdvance);
    }
  }
  throw rs::walk::WalkFailed("no answer step came");
}

bool stillPlaying(const std::weak_ptr<DisplayObject>& weak) {
  auto clip = weak.lock();
  return clip && clip->kind() == rs::DisplayKind::Clip && static_cast<Clip&>(*clip).isPlaying();
}

void BM_AppTickWhileAnswerClipPlays(benchmark::State& state) {
  HeadlessApp app;
  app.standOnAnswerStep();
  std::weak_ptr<DisplayObject> answerClip;
  long presses = 0;
  for (auto _ : state) {
    if (!stillPlaying(answerClip)) {
      state.PauseTiming();
      answerClip = pressNextAnswer(app);
      ++presses;
      state.ResumeTiming();
    }
    app.stage().tick();
  }
  state.counters["ticks_per_answer"] = presses ? static_cast<double>(state.iterations()) / presses : 0;
  state.counters["nodes"] = static_cast<double>(countNodes(*app.stage().root()));
}
BENCHMARK(BM_AppTickWhileAnswerClipPlays);

std::string contentText() {
  std::ifstream in(HeadlessApp::appFolder() / "movies/course.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_Baseline_ContentJsonParse(benchmark::State& state) {
  const std::string text = contentText();
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Baseline_ContentJsonParse)->Unit(benchmark::kMillisecond);

void BM_ContentMovieParse(benchmark::State& state) {
  rs::ClassRegistry classes;
  HeadlessApp::registerAppClasses(classes);
  const std::string text = contentText();
  const auto folder = HeadlessApp::appFolder() / "movies";
  for (auto _ : state) {
    auto movie = rs::Movie::parse(text, "course.json", folder, &classes);
    benchmark::DoNotOptimize(movie);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ContentMovieParse)->Unit(benchmark::kMillisecond);

// The start button's load as the app does it: the loader reads the file in
// the next tick, builds the symbols and shows the course menu's first frame.
void BM_LoadContentMovie(benchmark::State& state) {
  double heapPeakMiB = 0;
  double heapKeptMiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<HeadlessApp>();
    app->command("press button_1");
    const std::size_t before = heapInUse.load();
    heapPeak.store(before);
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    int ticks = 0;
    while (!app->findClass("CourseMenu") && ticks++ < 10) app->tick();
    state.PauseTiming();
    figures.loadMillis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!app->findClass("CourseMenu")) {
      state.SkipWithError("the content movie did not load");
      break;
    }
    heapPeakMiB = std::max(heapPeakMiB, static_cast<double>(heapPeak.load() - before) / kMiB);
    heapKeptMiB = static_cast<double>(heapInUse.load() - before) / kMiB;
    app.reset();
    state.ResumeTiming();
  }
  figures.loadHeapPeakMiB = heapPeakMiB;
  state.counters["heap_peak_MiB"] = heapPeakMiB;
  state.counters["heap_kept_MiB"] = heapKeptMiB;
}
BENCHMARK(BM_LoadContentMovie)->Unit(benchmark::kMillisecond);

// Opening a lesson from its picker: the press and the ticks until its start
// screen shows. The first opening builds the lesson's symbols from the
// movie's text; the baseline opens a lesson that was opened and closed
// before.
void BM_FirstLessonOpening(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<HeadlessApp>();
    app->openLessonList(1);
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    app->openLesson(1);
    state.PauseTiming();
    figures.firstLessonMillis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLessonOpening)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Baseline_LessonReopening(benchmark::State& state) {
  HeadlessApp app;
  app.openLessonList(1);
  app.openLesson(1);
  app.command("press btn_cerrar");
  for (auto _ : state) {
    app.openLesson(1);
    state.PauseTiming();
    app.command("press btn_cerrar");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Baseline_LessonReopening)->Iterations(20)->Unit(benchmark::kMillisecond);

// The app's executable, headless through pipes: its resident memory on the
// launcher, then with the content movie loaded.
void BM_AppResidentWithContent(benchmark::State& state) {
  for (auto _ : state) {
    rs::bench::HeadlessChild child(HeadlessApp::appFolder() / "rhythmsteps");
    child.sendAndAwait("help", "ad events arrive");
    const auto launcher = child.memory();
    child.send("press button_1");
    child.send("tick 10");
    if (child.sendAndAwait("state", "{").find("\"CourseMenu\"") == std::string::npos) {
      state.SkipWithError("the content movie did not load in the child");
      break;
    }
    const auto content = child.memory();
    figures.launcherResidentMiB = launcher.current;
    figures.contentResidentMiB = content.current;
    figures.contentResidentPeakMiB = content.peak;
    if (child.finish() != 0) state.SkipWithError("the child failed");
  }
  state.counters["launcher_RSS_MiB"] = figures.launcherResidentMiB;
  state.counters["content_RSS_MiB"] = figures.contentResidentMiB;
  state.counters["content_HWM_MiB"] = figures.contentResidentPeakMiB;
}
BENCHMARK(BM_AppResidentWithContent)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// One lesson as driver commands, found by playing it once: open it, start
// it, then every waiting frame and every answer step (each answer clip
// pressed on its inner button) with the ticks each advance took.
struct LessonScript {
  std::vector<std::string> lines;  // up to the lesson's end
  std::string close = "press btn_cerrar";
  int advances = 0;
  int presses = 0;
  long ticks = 0;

  void run(HeadlessApp& app, const std::string& line) {
    lines.push_back(line);
    app.command(line);
  }
  void ticked(int count) {
    lines.push_back("tick " + std::to_string(count));
    ticks += count;
  }
};

LessonScript recordLesson(HeadlessApp& app) {
  LessonScript script;
  const int toStart = app.openAndStartLesson(1);
  script.lines = {"press btn_lec1_rit", "tick " + std::to_string(toStart), "press btn_play"};
  script.ticks = toStart;
  for (int frame = app.lesson()->currentFrame(); !CourseWalk::isLessonEnd(frame);
       frame = app.lesson()->currentFrame()) {
    const int step = frame - LessonClip::waitingFrame(LessonClip::exerciseAt(frame));
    if (CourseWalk::isAnswerStep(frame)) {
      script.run(app, "press " + app.answerButton().name());
      ++script.presses;
    }
    script.ticked(app.tickUntilLessonLeaves(frame, kMaxTicksPerAdvance));
    if (step >= 0 && step <= LessonClip::kAnswerSteps) ++script.advances;
  }
  app.command(script.close);
  return script;
}

void BM_WholeLessonScripted(benchmark::State& state) {
  HeadlessApp app;
  app.openLessonList(1);
  const LessonScript script = recordLesson(app);
  for (auto _ : state) {
    for (const std::string& line : script.lines) app.command(line);
    Clip* lesson = app.lesson();
    if (!lesson || !CourseWalk::isLessonEnd(lesson->currentFrame())) {
      state.SkipWithError("the script did not bring the lesson to its end");
      break;
    }
    app.command(script.close);
  }
  state.counters["advances"] = script.advances;
  state.counters["presses"] = script.presses;
  state.counters["ticks"] = static_cast<double>(script.ticks);
}
BENCHMARK(BM_WholeLessonScripted)->Unit(benchmark::kMillisecond);

void BM_Baseline_LessonTicksOnList(benchmark::State& state) {
  HeadlessApp app;
  app.openLessonList(1);
  const long ticks = recordLesson(app).ticks;
  for (auto _ : state) app.tick(static_cast<int>(ticks));
  state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_Baseline_LessonTicksOnList)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void reportGoals() {
  std::printf("\ngoals:\n");
  if (!figures.loadMillis.empty()) {
    const double load = median(figures.loadMillis);
    const bool met = load < 20 && figures.loadHeapPeakMiB < 10;
    std::printf(
        "  loading the content movie: %.1f ms (median of %zu), heap at its peak %.1f MiB: %s (goal < 20 ms, < 10 "
        "MiB)\n",
        load, figures.loadMillis.size(), figures.loadHeapPeakMiB, met ? "met" : "MISSED");
  }
  if (!figures.firstLessonMillis.empty()) {
    const double first = median(figures.firstLessonMillis);
    std::printf("  first opening of a lesson: %.2f ms (median of %zu): %s (goal < 10 ms)\n", first,
                figures.firstLessonMillis.size(), first < 10 ? "met" : "MISSED");
  }
  if (figures.contentResidentMiB > 0) {
    std::printf(
        "  whole app resident with the content movie: %.1f MiB (peak %.1f MiB, %.1f MiB on the launcher): %s (goal < "
        "64 MiB)\n",
        figures.contentResidentMiB, figures.contentResidentPeakMiB, figures.launcherResidentMiB,
        figures.contentResidentPeakMiB < 64 ? "met" : "MISSED");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);  // a child that dies shows as a failed write
  int status =
      rs::bench::runWithRatios(argc, argv,
                               {{"BM_AppTickOnAnswerStep", "BM_Baseline_WalkAppTree"},
                                {"BM_AppTickWhileAnswerClipPlays", "BM_Baseline_WalkAppTree"},
                                {"BM_ContentMovieParse", "BM_Baseline_ContentJsonParse"},
                                {"BM_LoadContentMovie", "BM_Baseline_ContentJsonParse"},
                                {"BM_FirstLessonOpening/iterations:20", "BM_Baseline_LessonReopening/iterations:20"},
                                {"BM_WholeLessonScripted", "BM_Baseline_LessonTicksOnList"}});
  reportGoals();
  return status;
}
