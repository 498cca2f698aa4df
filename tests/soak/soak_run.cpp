#include "tests/soak/soak_run.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <sstream>
#include <utility>

#include "course/course_classes.h"
#include "course/lesson_picker.h"
#include "launcher/launcher.h"
#include "launcher/launcher_classes.h"
#include "launcher/launcher_settings.h"
#include "lessons/lesson_classes.h"
#include "lessons/lesson_clip.h"
#include "platform/loader.h"
#include "platform/movie.h"
#include "tests/fakes/launcher_log_check.h"

namespace rs::soak {

namespace {

constexpr const char* kLauncherMovie = "movies/launcher.json";
constexpr int kStageMargin = 20;       // taps land a little outside the stage too
constexpr int kDrainTicks = 120;       // longer than any held or late ad answer waits
constexpr int kUnsupportedEvery = 16;  // one seed in this many runs without ad support
constexpr long kPruneEvery = 256;      // forget objects already freed
constexpr int kLearnerEvery = 2;       // every other seed plays its lessons through
constexpr int kRestlessPerMille = 25;  // a learner's events in an open lesson that are restless
constexpr int kLateExercise = 20;      // closes from here on count as late

void collect(const std::shared_ptr<DisplayObject>& node, std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(node);
  for (const auto& child : node->children()) collect(child, out);
}

}  // namespace

void SoakReach::add(const SoakReach& other) {
  learnerRuns += other.learnerRuns;
  loads += other.loads;
  lessonsOpened += other.lessonsOpened;
  furthestLessonFrame = std::max(furthestLessonFrame, other.furthestLessonFrame);
  lessonsEnded += other.lessonsEnded;
  lessonsPassed += other.lessonsPassed;
  lessonsAbovePassMark += other.lessonsAbovePassMark;
  lessonsClosed += other.lessonsClosed;
  closesFromLateExercises += other.closesFromLateExercises;
  closesFromEndFrame += other.closesFromEndFrame;
  closesFromPassScreen += other.closesFromPassScreen;
  adsPresented += other.adsPresented;
}

bool moviesPresent(const std::filesystem::path& appFolder) {
  return std::filesystem::is_regular_file(appFolder / kLauncherMovie) &&
         std::filesystem::is_regular_file(appFolder / std::string(launcher_settings::kContentMovie));
}

SoakRun::SoakRun(SoakSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {}

SoakRun::~SoakRun() {
  stage_.reset();
  movies_.reset();
}

int SoakRun::randomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

void SoakRun::build() {
  registerLauncherClasses(classes_);
  registerCourseClasses(classes_);
  registerLessonClasses(classes_);
  supported_ = settings_.seed % kUnsupportedEvery != kUnsupportedEvery - 1;
  AdService* ads = nullptr;
  if (settings_.faults) {
    faultyAds_ = std::make_unique<test::FaultyAdService>(events_);
    faultyAds_->supported = supported_;
    planFaults();
    ads = faultyAds_.get();
  } else {
    AdNetworkSettings network;
    network.supported = supported_;
    localAds_ = std::make_unique<LocalAdNetwork>(events_, network);
    ads = localAds_.get();
  }
  files_ = std::make_unique<FileMovieReader>(settings_.appFolder);
  movies_ = std::make_unique<CachedMovieReader>(*files_);
  stage_ = std::make_unique<Stage>(Platform{sound_, *ads, browser_, log_, *movies_, diagnostics_, classes_, events_});
  auto movie = movies_->read(kLauncherMovie, classes_);
  auto root = classes_.create(movie->mainSymbol().name);
  root->attachTimeline(movie, &movie->mainSymbol(), &classes_);
  stage_->setRoot(std::move(root));
  // The style goes by the seed alone, so a restless seed makes the same
  // events it made before learners came in.
  if (settings_.seed % kLearnerEvery == 0) {
    style_ = SoakStyle::Learner;
    reach_.learnerRuns = 1;
    learner_ = std::make_unique<LessonLearner>(*stage_, random_, lastEvent_, randomInt(60, 100));
  }
}

// Each fault site is active in a run with probability 1/4 and then fires on
// a quarter of its calls.
void SoakRun::planFaults() {
  for (test::AdCallSite site : test::kAdCallSites) {
    if (randomInt(0, 3) != 0) continue;
    std::vector<test::AdFault> choices;
    for (test::AdFault fault : test::kAdFaults) {
      if (fault != test::AdFault::Throw || site == test::AdCallSite::Request) choices.push_back(fault);
    }
    test::AdFault fault = choices[static_cast<std::size_t>(randomInt(0, static_cast<int>(choices.size()) - 1))];
    faultyAds_->setFault(site, fault, [this] { return randomInt(0, 3) == 0; });
  }
}

std::optional<SoakFailure> SoakRun::run() {
  long index = -1;
  auto failed = [&](const std::string& message) {
    return SoakFailure{settings_.seed, index, message + " (after: " + lastEvent_ + ")"};
  };
  try {
    lastEvent_ = "start-up";
    build();
    if (auto broken = checkEverything()) return failed(*broken);
    for (index = 0; index < settings_.events; ++index) {
      OpenLesson before = open_;
      step();
      noteClose(before);
      if (auto broken = checkEverything()) return failed(*broken);
      if (index % kPruneEvery == 0)
        std::erase_if(seen_, [](const auto& entry) { return entry.second.object.expired(); });
    }
    lastEvent_ = "unload and quit";
    finish();
    if (auto broken = checkEndOfAdRoad()) return failed(*broken);
    if (auto broken = checkLog()) return failed(*broken);
    if (auto broken = checkNothingLeft()) return failed(*broken);
  } catch (const std::exception& error) {
    return failed(std::string("an error left the frame loop: ") + error.what());
  }
  return std::nullopt;
}

void SoakRun::step() {
  if (style_ == SoakStyle::Learner) {
    auto lesson = std::dynamic_pointer_cast<LessonClip>(open_.lesson.lock());
    if (lesson && randomInt(0, 999) >= kRestlessPerMille) return learner_->step(*lesson);
  }
  restlessStep();
}

void SoakRun::restlessStep() {
  int roll = randomInt(0, 99);
  if (roll < 40) {
    pressNamedInstance();
  } else if (roll < 55) {
    tapSomewhere();
  } else if (roll < 82) {
    int ticks = randomInt(1, 30);
    lastEvent_ = "tick " + std::to_string(ticks);
    for (int i = 0; i < ticks; ++i) stage_->tick();
  } else if (roll < 86) {
    pressStartButton();
  } else {
    driveAdRoad();
  }
}

// The buttons that leave what is showing (close, back, the start button)
// are picked less often, so runs get deep into lessons as well.
int SoakRun::pressWeight(const DisplayObject& node) {
  const std::string& name = node.name();
  bool leaves = name == Launcher::kStartButton || name == LessonClip::kCloseButton || name == LessonClip::kBackButton;
  return leaves ? 1 : 40;
}

// Mostly what an open lesson shows, else anything on display.
std::vector<std::shared_ptr<DisplayObject>> SoakRun::pressCandidates() {
  auto everything = onDisplay();
  if (randomInt(0, 4) == 0) return everything;
  std::shared_ptr<DisplayObject> lesson;
  for (const auto& node : everything) {
    if (dynamic_cast<LessonClip*>(node.get())) lesson = node;
  }
  if (!lesson) return everything;
  std::vector<std::shared_ptr<DisplayObject>> inLesson;
  collect(lesson, inLesson);
  return inLesson;
}

void SoakRun::pressNamedInstance() {
  std::vector<std::shared_ptr<DisplayObject>> named;
  std::vector<int> weights;
  for (auto& node : pressCandidates()) {
    if (node->name().empty() || !node->isInteractive()) continue;
    named.push_back(node);
    weights.push_back(pressWeight(*node));
  }
  if (named.empty()) {
    lastEvent_ = "press (nothing named)";
    return;
  }
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  auto& target = named[pick(random_)];
  lastEvent_ = "press " + target->name();
  stage_->press(*target);
}

void SoakRun::tapSomewhere() {
  Clip* root = stage_->root();
  const auto* header = root && root->movie() ? &root->movie()->header() : nullptr;
  int width = header ? header->stageWidth : 480;
  int height = header ? header->stageHeight : 800;
  Point point{static_cast<double>(randomInt(-kStageMargin, width + kStageMargin)),
              static_cast<double>(randomInt(-kStageMargin, height + kStageMargin))};
  std::ostringstream text;
  text << "tap " << point.x << "," << point.y;
  lastEvent_ = text.str();
  stage_->pointerDown(point);
  stage_->pointerUp(point);
}

void SoakRun::pressStartButton() {
  Launcher* shown = launcher();
  DisplayObject* button = shown ? shown->findInstance(Launcher::kStartButton) : nullptr;
  if (!button) {
    lastEvent_ = "press button_1 (not there)";
    return;
  }
  bool unloading = shown->loader() != nullptr;
  lastEvent_ = unloading ? "press button_1 (unload)" : "press button_1 (load)";
  if (!unloading && supported_) ++reach_.loads;
  stage_->press(*button);
  if (unloading && faultyAds_) faultyAds_->contentUnloaded();
}

void SoakRun::driveAdRoad() {
  int road = randomInt(0, 6);
  const char* names[] = {"ad dismiss",  "ad leave",     "ad fail",      "ad fill on",
                         "ad fill off", "ad refuse on", "ad refuse off"};
  lastEvent_ = names[road];
  if (faultyAds_) {
    switch (road) {
      case 0: faultyAds_->dismiss(); break;
      case 1: faultyAds_->leave(); break;
      case 2: faultyAds_->failPending("soak"); break;
      case 3: faultyAds_->fill = true; break;
      case 4: faultyAds_->fill = false; break;
      case 5: faultyAds_->refuse = true; break;
      default: faultyAds_->refuse = false; break;
    }
  } else {
    switch (road) {
      case 0: localAds_->dismissInterstitial(); break;
      case 1: localAds_->leaveThroughInterstitial(); break;
      case 2: localAds_->failPending("soak"); break;
      case 3: localAds_->setFill(true); break;
      case 4: localAds_->setFill(false); break;
      case 5: localAds_->setRefuse(true); break;
      default: localAds_->setRefuse(false); break;
    }
  }
  stage_->deliverEvents();
}

// Unloads the content movie if it is loaded, lets every ad answer come in
// and closes a shown ad, with requests allowed again.
void SoakRun::finish() {
  Launcher* shown = launcher();
  if (shown && shown->loader()) pressStartButton();
  drainAds();
}

void SoakRun::drainAds() {
  if (faultyAds_) faultyAds_->refuse = false;
  if (localAds_) localAds_->setRefuse(false);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kDrainTicks; ++i) stage_->tick();
    if (faultyAds_) faultyAds_->dismiss();
    if (localAds_) localAds_->dismissInterstitial();
  }
  for (int i = 0; i < kDrainTicks; ++i) stage_->tick();
}

Launcher* SoakRun::launcher() const { return dynamic_cast<Launcher*>(stage_->root()); }

std::vector<std::shared_ptr<DisplayObject>> SoakRun::onDisplay() const {
  std::vector<std::shared_ptr<DisplayObject>> nodes;
  if (auto root = stage_->rootShared()) collect(root, nodes);
  return nodes;
}

SoakRun::Seen& SoakRun::track(const std::shared_ptr<DisplayObject>& node) {
  Seen& seen = seen_[node.get()];
  if (seen.object.lock() != node) {
    seen = Seen{node, false};
    if (dynamic_cast<LessonClip*>(node.get())) ++reach_.lessonsOpened;
  }
  return seen;
}

std::optional<std::string> SoakRun::checkEverything() {
  if (auto broken = checkTree()) return broken;
  if (auto broken = checkLessons()) return broken;
  if (auto broken = checkLoadToggle()) return broken;
  return checkLog();
}

std::optional<std::string> SoakRun::checkTree() {
  auto root = stage_->rootShared();
  if (!root) return "no root on the stage";
  if (root->parent()) return "the root has a parent";
  std::set<const DisplayObject*> visited;
  std::vector<std::shared_ptr<DisplayObject>> pending{root};
  while (!pending.empty()) {
    auto node = pending.back();
    pending.pop_back();
    if (!visited.insert(node.get()).second) return "'" + node->name() + "' is reached twice: not a tree";
    track(node);
    for (const auto& child : node->children()) {
      if (child->parent() != node.get()) {
        return "child '" + child->name() + "' of '" + node->name() + "' names another parent";
      }
      pending.push_back(child);
    }
  }
  return std::nullopt;
}

// An open lesson is closed when its picker, still there, let go of it and
// holds no other lesson (which would be a replacement).
void SoakRun::noteClose(const OpenLesson& before) {
  auto picker = before.picker.lock();
  if (!picker) return;
  auto lesson = before.lesson.lock();
  if (lesson && lesson->parent() != nullptr) return;
  for (const auto& child : picker->children()) {
    if (dynamic_cast<LessonClip*>(child.get())) return;
  }
  ++reach_.lessonsClosed;
  if (before.frame == LessonClip::kPassScreen) {
    ++reach_.closesFromPassScreen;
  } else if (before.frame >= LessonClip::kEndFrame) {
    ++reach_.closesFromEndFrame;
  } else if (before.frame >= LessonClip::waitingFrame(kLateExercise)) {
    ++reach_.closesFromLateExercises;
  }
}

void SoakRun::noteProgress(Seen& seen, const LessonClip& lesson) {
  int frame = lesson.currentFrame();
  if (frame >= LessonClip::kStartScreen) seen.pastFrameOne = true;
  reach_.furthestLessonFrame = std::max(reach_.furthestLessonFrame, frame);
  if (frame >= LessonClip::kEndFrame && !std::exchange(seen.ended, true)) ++reach_.lessonsEnded;
  if (frame == LessonClip::kPassScreen && !std::exchange(seen.passed, true)) ++reach_.lessonsPassed;
  if (lesson.score() > LessonClip::kPassMark && !std::exchange(seen.abovePassMark, true)) {
    ++reach_.lessonsAbovePassMark;
  }
}

std::optional<std::string> SoakRun::checkLessons() {
  open_ = OpenLesson{};
  for (const auto& node : onDisplay()) {
    auto* lesson = dynamic_cast<LessonClip*>(node.get());
    if (!lesson) continue;
    if (!dynamic_cast<LessonPicker*>(lesson->parent())) {
      return "lesson " + lesson->className() + " is not the child of a lesson picker";
    }
    Seen& seen = track(node);
    noteProgress(seen, *lesson);
    open_ = OpenLesson{node, lesson->parent()->weak_from_this(), lesson->currentFrame()};
    double score = lesson->score();
    if (!seen.pastFrameOne) {
      if (!std::isnan(score)) return "lesson " + lesson->className() + " has a score before its start screen";
      continue;
    }
    if (!std::isfinite(score) || score < 0 || std::floor(score) != score) {
      std::ostringstream text;
      text << "lesson " << lesson->className() << " on frame " << lesson->currentFrame() << " has score " << score;
      return text.str();
    }
  }
  return std::nullopt;
}

std::optional<std::string> SoakRun::checkLoadToggle() {
  Launcher* shown = launcher();
  if (!shown) return "the root is not the launcher";
  int loaders = 0;
  for (const auto& node : onDisplay()) loaders += node->kind() == DisplayKind::Loader ? 1 : 0;
  const Loader* loader = shown->loader();
  if (loaders > 1) return "more than one loader on display";
  if ((loaders == 1) != (loader != nullptr)) return "the launcher's loader and the display disagree";
  if (loader && shown->children().back().get() != loader) return "the loader is not the launcher's topmost child";
  if (!supported_) {
    if (loader || shown->loadsOnNextPress()) return "content toggled where ads are not supported";
    return std::nullopt;
  }
  if (shown->loadsOnNextPress() == (loader != nullptr)) {
    return std::string("load toggle says ") + (shown->loadsOnNextPress() ? "load" : "unload") + " with " +
           (loader ? "a" : "no") + " loader on display";
  }
  return std::nullopt;
}

std::optional<std::string> SoakRun::checkLog() {
  const std::string network = stage_->platform().ads.networkName();
  for (; logChecked_ < log_.lines.size(); ++logChecked_) {
    const std::string& line = log_.lines[logChecked_];
    if (!test::isLauncherLogLine(line, network)) return "debug log line not of the launcher: '" + line + "'";
    if (line == Launcher::kPresentedLine) ++reach_.adsPresented;
  }
  return std::nullopt;
}

// With faults on: an interstitial requested or ready, or the last request
// refused and that refusal logged.
std::optional<std::string> SoakRun::checkEndOfAdRoad() {
  if (!supported_) return std::nullopt;
  if (faultyAds_) {
    if (faultyAds_->slot() != test::FaultyAdService::Slot::Empty) return std::nullopt;
    long refusals = std::count(log_.lines.begin(), log_.lines.end(), std::string(Launcher::kRequestRefusedLine));
    if (faultyAds_->lastRequestThrew() && refusals == faultyAds_->requestsThrown()) return std::nullopt;
    return "the launcher ended with no interstitial requested and no logged refusal";
  }
  if (localAds_->requestPending() || localAds_->isInterstitialReady()) return std::nullopt;
  if (!log_.lines.empty() && log_.lines.back() == Launcher::kRequestRefusedLine) return std::nullopt;
  return "the launcher ended with no interstitial requested and no logged refusal";
}

std::optional<std::string> SoakRun::checkNothingLeft() {
  stage_.reset();
  for (const auto& [address, seen] : seen_) {
    if (auto alive = seen.object.lock()) {
      return "'" + alive->name() + "' (" + alive->className() + ") is still allocated after quit";
    }
  }
  return std::nullopt;
}

}  // namespace rs::soak
