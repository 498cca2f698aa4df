// rs_soak: seeded monkey runs over the whole app on the headless stage.
//   rs_soak --seeds N --events M [--seed S] [--faults] [--threads T] [--app-folder DIR] [--min-... N]
// A failure prints its seed and event index and the command that replays it.
// The --min-... floors fail a green run that no longer gets far enough into
// the lessons to soak their ends.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/soak/soak_run.h"

namespace {

constexpr int kSkipped = 77;  // CTest's SKIP_RETURN_CODE

// A figure of the summed reach that a healthy run gets to at least.
struct Floor {
  const char* flag;
  const char* what;
  long (*figure)(const rs::soak::SoakReach&);
};

constexpr Floor kFloors[] = {
    {"--min-furthest-frame", "furthest lesson frame",
     [](const rs::soak::SoakReach& r) -> long { return r.furthestLessonFrame; }},
    {"--min-ended", "lessons at their end frame", [](const rs::soak::SoakReach& r) { return r.lessonsEnded; }},
    {"--min-passed", "lessons at their pass screen", [](const rs::soak::SoakReach& r) { return r.lessonsPassed; }},
    {"--min-late-closes", "closes from late exercises",
     [](const rs::soak::SoakReach& r) { return r.closesFromLateExercises; }},
    {"--min-end-closes", "closes from the end frame",
     [](const rs::soak::SoakReach& r) { return r.closesFromEndFrame; }},
    {"--min-pass-closes", "closes from the pass screen",
     [](const rs::soak::SoakReach& r) { return r.closesFromPassScreen; }},
};
constexpr std::size_t kFloorCount = std::size(kFloors);

// The build's job count (JOBS, as make and the scripts pass it on), else one a core.
unsigned defaultThreads() {
  if (const char* jobs = std::getenv("JOBS")) {
    char* end = nullptr;
    long n = std::strtol(jobs, &end, 10);
    if (end != jobs && *end == '\0' && n > 0 && n < 1000) return static_cast<unsigned>(n);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

struct Options {
  std::uint64_t seeds = 200;
  int events = 5000;
  std::optional<std::uint64_t> onlySeed;
  bool faults = false;
  unsigned threads = defaultThreads();
  std::filesystem::path appFolder = RS_SOAK_APP_FOLDER;
  std::array<long, kFloorCount> floors{};  // 0: not asked for
};

const char* kUsage =
    "usage: rs_soak [--seeds N] [--events M] [--seed S] [--faults] [--threads T] [--app-folder DIR]\n"
    "  --seeds N       run seeds 1..N (default 200)\n"
    "  --events M      events per seed (default 5000)\n"
    "  --seed S        run only seed S (to replay a failure)\n"
    "  --faults        use the faulty ad service, its fault sites switched on at random\n"
    "  --threads T     seeds run in parallel (default: $JOBS, else one per core)\n"
    "  --app-folder D  the folder holding movies/ (default: the build tree)\n"
    "  --min-furthest-frame N, --min-ended N, --min-passed N, --min-late-closes N,\n"
    "  --min-end-closes N, --min-pass-closes N\n"
    "                  fail unless the run reached at least that far (the summary's figures)\n";

std::optional<std::size_t> floorIndex(const std::string& flag) {
  for (std::size_t i = 0; i < kFloorCount; ++i) {
    if (flag == kFloors[i].flag) return i;
  }
  return std::nullopt;
}

// Prints each floor the run fell short of; returns how many.
int reportFloors(const Options& options, const rs::soak::SoakReach& reach) {
  int missed = 0;
  for (std::size_t i = 0; i < kFloorCount; ++i) {
    long got = kFloors[i].figure(reach);
    if (got >= options.floors[i]) continue;
    std::cout << "FLOOR " << kFloors[i].what << ": " << got << ", want at least " << options.floors[i] << " ("
              << kFloors[i].flag << "): lessons no longer get that far\n";
    ++missed;
  }
  return missed;
}

void printReach(const rs::soak::SoakReach& reach) {
  std::cout << "  reached: " << reach.loads << " content loads, " << reach.lessonsOpened
            << " lessons opened, furthest lesson frame " << reach.furthestLessonFrame << ", " << reach.adsPresented
            << " interstitials presented\n"
            << "  lessons (" << reach.learnerRuns << " learner runs): " << reach.lessonsEnded << " at the end frame, "
            << reach.lessonsPassed << " at the pass screen, " << reach.lessonsAbovePassMark
            << " scored above the pass mark\n"
            << "  closes: " << reach.lessonsClosed << " in all, " << reach.closesFromLateExercises
            << " from late exercises, " << reach.closesFromEndFrame << " from the end frame, "
            << reach.closesFromPassScreen << " from the pass screen\n";
}

bool parseNumber(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
  out = std::stoull(text);
  return true;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--faults") {
      options.faults = true;
      continue;
    }
    if (flag == "--help") return std::nullopt;
    if (i + 1 >= argc) {
      std::cerr << "rs_soak: " << flag << " needs a value\n";
      return std::nullopt;
    }
    std::string value = argv[++i];
    std::uint64_t number = 0;
    if (flag == "--app-folder") {
      options.appFolder = value;
      continue;
    }
    if (!parseNumber(value, number)) {
      std::cerr << "rs_soak: " << flag << " wants a whole number, not '" << value << "'\n";
      return std::nullopt;
    }
    if (flag == "--seeds") {
      options.seeds = number;
    } else if (flag == "--events") {
      options.events = static_cast<int>(std::min<std::uint64_t>(number, 100'000'000));
    } else if (flag == "--seed") {
      options.onlySeed = number;
    } else if (flag == "--threads") {
      options.threads = static_cast<unsigned>(std::clamp<std::uint64_t>(number, 1, 256));
    } else if (auto floor = floorIndex(flag)) {
      options.floors[*floor] = static_cast<long>(number);
    } else {
      std::cerr << "rs_soak: unknown option " << flag << "\n";
      return std::nullopt;
    }
  }
  return options;
}

std::vector<std::uint64_t> seedsOf(const Options& options) {
  if (options.onlySeed) return {*options.onlySeed};
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = 1; seed <= options.seeds; ++seed) seeds.push_back(seed);
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  if (!rs::soak::moviesPresent(options->appFolder)) {
    std::cout << "rs_soak: skipped: no movies/launcher.json and movies/course.json under " << options->appFolder
              << " (build the content first)\n";
    return kSkipped;
  }
  const std::vector<std::uint64_t> seeds = seedsOf(*options);
  std::atomic<std::size_t> next{0};
  std::mutex reporting;
  std::vector<rs::soak::SoakFailure> failures;
  rs::soak::SoakReach reach;
  auto started = std::chrono::steady_clock::now();
  auto worker = [&] {
    for (std::size_t at = next++; at < seeds.size(); at = next++) {
      rs::soak::SoakRun run({options->appFolder, seeds[at], options->events, options->faults});
      auto failure = run.run();
      std::lock_guard lock(reporting);
      reach.add(run.reach());
      if (failure) failures.push_back(*failure);
    }
  };
  std::vector<std::thread> threads;
  unsigned count = std::min<unsigned>(options->threads, static_cast<unsigned>(std::max<std::size_t>(1, seeds.size())));
  for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
  for (auto& thread : threads) thread.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.seed < b.seed; });
  for (const auto& failure : failures) {
    std::cout << "FAIL seed " << failure.seed << " event " << failure.eventIndex << ": " << failure.message
              << "\n  replay: rs_soak --seed " << failure.seed << " --events " << options->events
              << (options->faults ? " --faults" : "") << "\n";
  }
  double events = static_cast<double>(seeds.size()) * options->events;
  std::cout << "rs_soak: " << seeds.size() << " seeds x " << options->events << " events"
            << (options->faults ? " with faults" : "") << " on " << count << " threads: " << failures.size()
            << " failed; " << seconds << " s, " << static_cast<long>(events / std::max(seconds, 1e-9)) << " events/s\n";
  printReach(reach);
  int floorsMissed = reportFloors(*options, reach);
  return failures.empty() && floorsMissed == 0 ? 0 : 1;
}
