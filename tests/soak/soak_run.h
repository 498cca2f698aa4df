#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/class_registry.h"
#include "platform/event_queue.h"
#include "platform/file_movie_reader.h"
#include "sim/local_ad_network.h"
#include "platform/stage.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/faulty_ad_service.h"
#include "tests/soak/cached_movie_reader.h"
#include "tests/soak/lesson_learner.h"

namespace rs {
class Launcher;
class LessonClip;
}  // namespace rs

namespace rs::soak {

struct SoakSettings {
  std::filesystem::path appFolder;
  std::uint64_t seed = 1;
  int events = 5000;
  bool faults = false;  // the faulty ad service, its sites switched on at random
};

// How far a run got into the app, so that a green run is known to have gone somewhere.
struct SoakReach {
  long learnerRuns = 0;
  long loads = 0;
  long lessonsOpened = 0;
  int furthestLessonFrame = 0;
  long lessonsEnded = 0;          // reached the end frame (and maybe the pass screen)
  long lessonsPassed = 0;         // reached the pass screen
  long lessonsAbovePassMark = 0;  // scored above the pass mark at some point
  long lessonsClosed = 0;         // left through the closing frame, from anywhere
  long closesFromLateExercises = 0;
  long closesFromEndFrame = 0;
  long closesFromPassScreen = 0;
  long adsPresented = 0;
  void add(const SoakReach& other);
};

// How a run's monkey treats an open lesson.
enum class SoakStyle {
  Restless,  // presses, taps and leaves at random
  Learner,   // plays the lesson through, with a few restless events among
};

// The lesson standing on top, its picker and its frame, to tell afterwards
// whether an event closed it and from where.
struct OpenLesson {
  std::weak_ptr<DisplayObject> lesson;
  std::weak_ptr<DisplayObject> picker;
  int frame = 0;
};

struct SoakFailure {
  std::uint64_t seed = 0;
  long eventIndex = 0;  // -1: at start-up; `events`: at unload and quit
  std::string message;
};

// One seeded monkey run over the whole app on its own stage: random presses
// on the named interactive instances on display, random taps, ticks, the
// start button and the ad roads, with the app's invariants checked after
// every event. Runs of the same settings make the same events.
class SoakRun {
 public:
  explicit SoakRun(SoakSettings settings);
  ~SoakRun();

  // Runs every event; the first broken invariant ends the run.
  std::optional<SoakFailure> run();
  // The event about to run, or the one that failed.
  const std::string& lastEvent() const { return lastEvent_; }
  const SoakReach& reach() const { return reach_; }

 private:
  void build();
  void planFaults();
  void step();
  void restlessStep();
  void noteClose(const OpenLesson& before);
  static int pressWeight(const DisplayObject& node);
  std::vector<std::shared_ptr<DisplayObject>> pressCandidates();
  void pressNamedInstance();
  void tapSomewhere();
  void pressStartButton();
  void driveAdRoad();
  void finish();
  void drainAds();

  // Invariants; each returns a message when broken.
  std::optional<std::string> checkEverything();
  std::optional<std::string> checkTree();
  std::optional<std::string> checkLessons();
  std::optional<std::string> checkLoadToggle();
  std::optional<std::string> checkLog();
  std::optional<std::string> checkEndOfAdRoad();
  std::optional<std::string> checkNothingLeft();

  Launcher* launcher() const;
  std::vector<std::shared_ptr<DisplayObject>> onDisplay() const;
  int randomInt(int low, int high);

  SoakSettings settings_;
  std::mt19937_64 random_;
  bool supported_ = true;
  test::FakeSoundMixer sound_;
  test::FakeBrowser browser_;
  test::FakeDebugLog log_;
  test::FakeDiagnostics diagnostics_;
  ClassRegistry classes_;
  EventQueue events_;
  std::unique_ptr<LocalAdNetwork> localAds_;
  std::unique_ptr<test::FaultyAdService> faultyAds_;
  std::unique_ptr<FileMovieReader> files_;
  std::unique_ptr<CachedMovieReader> movies_;
  std::unique_ptr<Stage> stage_;
  std::size_t logChecked_ = 0;
  std::string lastEvent_;
  SoakReach reach_;
  SoakStyle style_ = SoakStyle::Restless;
  std::unique_ptr<LessonLearner> learner_;
  OpenLesson open_;  // the topmost lesson on display after the last event
  struct Seen {
    std::weak_ptr<DisplayObject> object;
    bool pastFrameOne = false;  // a lesson clip seen beyond its frame 1
    bool ended = false;
    bool passed = false;
    bool abovePassMark = false;
  };
  void noteProgress(Seen& seen, const LessonClip& lesson);
  Seen& track(const std::shared_ptr<DisplayObject>& node);
  std::unordered_map<const DisplayObject*, Seen> seen_;
};

// Whether the app's movies are there to run on.
bool moviesPresent(const std::filesystem::path& appFolder);

}  // namespace rs::soak
