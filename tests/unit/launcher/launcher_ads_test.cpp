#include <string>
#include <vector>

#include "tests/unit/launcher/launcher_fixture.h"

namespace rs::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(LauncherTest, FrameOneSetsUpTheAdServiceInOrderThenWaitsForTheStartButton) {
  Launcher& l = start();
  EXPECT_EQ(tp.ads.calls(), (Lines{"supported -> yes", "start " + std::string(launcher_settings::kBannerAdUnit),
                                   "show-banner smart center top", "listen load-failed", "listen received",
                                   "listen presented", "listen dismissed", "listen left-app", request()}));
  EXPECT_EQ(l.currentFrame(), 1);
  EXPECT_FALSE(l.isPlaying());
  EXPECT_EQ(l.instance(Launcher::kStartButton).handlerCount(), 1u);
  EXPECT_TRUE(l.loadsOnNextPress());
  EXPECT_EQ(l.loader(), nullptr);
  EXPECT_TRUE(tp.log.lines.empty());

  for (int i = 0; i < 3 * kLauncherFrames; ++i) tp.stage->tick();
  EXPECT_EQ(l.currentFrame(), 1) << "stopped for good on frame 1";
  EXPECT_EQ(tp.ads.requests, 1);
}

TEST_F(LauncherTest, BannerAndInterstitialUseTwoDistinctUnits) {
  EXPECT_NE(launcher_settings::kBannerAdUnit, launcher_settings::kInterstitialAdUnit);
  EXPECT_FALSE(launcher_settings::kBannerAdUnit.empty());
  EXPECT_FALSE(launcher_settings::kInterstitialAdUnit.empty());
}

// The interstitial request comes before the stop, the wiring and the toggle:
// an ad service that looks at the launcher while the request is made.
class ProbingAdService : public FakeAdService {
 public:
  void requestInterstitial(const std::string& unitId, bool showOnArrival) override {
    if (probe) probe();
    FakeAdService::requestInterstitial(unitId, showOnArrival);
  }
  std::function<void()> probe;
};

TEST_F(LauncherTest, TheFirstRequestIsMadeBeforeTheLauncherStopsAndWiresItsButton) {
  ProbingAdService ads;
  Stage stage(Platform{tp.sound, ads, tp.browser, tp.log, tp.movies, tp.diagnostics, tp.classes, tp.events});
  auto movie = tp.parse(launcherMovie());
  auto clip = tp.make(movie, "Launcher");
  auto& l = static_cast<Launcher&>(*clip);
  bool probed = false;
  ads.probe = [&] {
    probed = true;
    EXPECT_TRUE(l.isPlaying());
    EXPECT_EQ(l.instance(Launcher::kStartButton).handlerCount(), 0u);
    EXPECT_FALSE(l.loadsOnNextPress());
    EXPECT_EQ(ads.listenerCount(AdEventKind::LeftApp), 1u) << "all handlers registered first";
  };
  stage.setRoot(clip);
  EXPECT_TRUE(probed);
  EXPECT_FALSE(l.isPlaying());
  EXPECT_TRUE(l.loadsOnNextPress());
}

TEST(LauncherUnsupportedTest, WritesOneLinePerEntryOfFrameOneAndMakesNoOtherAdCall) {
  const std::string line = "FakeAds won't work on this platform!";
  struct Case {
    int ticks;
    int entriesOfFrameOne;
  };
  // The launcher plays on (the first tick after it is shown leaves it where
  // it is); each wrap from its last frame to frame 1 runs the action again.
  for (Case c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{10, 2}, Case{11, 3}}) {
    TestPlatform tp;
    registerLauncherClasses(tp.classes);
    tp.ads.supported = false;
    auto clip = tp.show(launcherMovie());
    for (int i = 0; i < c.ticks; ++i) tp.stage->tick();
    const auto entries = static_cast<std::size_t>(c.entriesOfFrameOne);
    EXPECT_EQ(tp.log.lines, Lines(entries, line)) << c.ticks << " ticks";
    EXPECT_EQ(tp.ads.calls(), Lines(entries, "supported -> no")) << c.ticks << " ticks";
    EXPECT_TRUE(clip->isPlaying());
  }
}

TEST_F(LauncherTest, UnsupportedLeavesTheStartButtonUnwired) {
  tp.ads.supported = false;
  serveContent();
  Launcher& l = start();
  EXPECT_EQ(l.instance(Launcher::kStartButton).handlerCount(), 0u);
  EXPECT_FALSE(l.loadsOnNextPress());
  tp.stage->tick();
  tp.stage->tick();
  const int frame = l.currentFrame();
  pressStart();
  EXPECT_EQ(l.loader(), nullptr);
  EXPECT_EQ(l.currentFrame(), frame);
  EXPECT_TRUE(l.isPlaying());
  tp.stage->tick();
  EXPECT_EQ(tp.movies.reads, 0);
  EXPECT_EQ(l.children().size(), 1u) << "only the start button";
}

TEST_F(LauncherTest, ARefusedRequestAtStartUpIsLoggedAndTheLauncherWaitsAsUsual) {
  tp.ads.refuseRequests = true;
  serveContent();
  Launcher& l = start();
  EXPECT_EQ(tp.log.lines, Lines{"can't load next ad yet."});
  EXPECT_EQ(tp.ads.requests, 1);
  EXPECT_FALSE(l.isPlaying());
  EXPECT_EQ(l.currentFrame(), 1);
  EXPECT_EQ(l.instance(Launcher::kStartButton).handlerCount(), 1u);
  EXPECT_TRUE(l.loadsOnNextPress());

  tp.stage->tick();
  EXPECT_EQ(tp.ads.requests, 1) << "no retry of its own";
  pressStart();
  EXPECT_NE(l.loader(), nullptr);
}

struct AdEventCase {
  const char* label;
  AdEvent event;
  Lines lines;
  int requests;
  friend void PrintTo(const AdEventCase& c, std::ostream* out) { *out << c.label; }
};

class LauncherAdEventTest : public LauncherTest, public ::testing::WithParamInterface<AdEventCase> {};

TEST_P(LauncherAdEventTest, WritesItsLinesAndRequestsOnlyForInterstitials) {
  const AdEventCase& c = GetParam();
  Launcher& l = start();
  tp.ads.takeCalls();
  tp.ads.fire(c.event);
  EXPECT_EQ(tp.log.take(), c.lines);
  Lines expectedCalls(static_cast<std::size_t>(c.requests), request());
  EXPECT_EQ(tp.ads.takeCalls(), expectedCalls);
  EXPECT_EQ(l.currentFrame(), 1) << "no ad event moves the launcher";
  EXPECT_FALSE(l.isPlaying());

  // The same event when the new request is refused: one more line, nothing else.
  tp.ads.refuseRequests = true;
  tp.ads.fire(c.event);
  Lines refusedLines = c.lines;
  if (c.requests) refusedLines.push_back("can't load next ad yet.");
  EXPECT_EQ(tp.log.take(), refusedLines);
}

INSTANTIATE_TEST_SUITE_P(
    Events, LauncherAdEventTest,
    ::testing::Values(
        AdEventCase{"FailedInterstitial",
                    {AdEventKind::LoadFailed, true, "no fill", ""},
                    {"Ad failed to load.", "ERROR receiving ad, reason: 'no fill'"},
                    1},
        AdEventCase{"FailedBanner",
                    {AdEventKind::LoadFailed, false, "network down", ""},
                    {"Ad failed to load.", "ERROR receiving ad, reason: 'network down'"},
                    0},
        AdEventCase{
            "ReceivedInterstitial", {AdEventKind::Received, true, "", "480x800"}, {"Received ad:true:480x800"}, 0},
        AdEventCase{"ReceivedBanner", {AdEventKind::Received, false, "", "smart"}, {"Received ad:false:smart"}, 0},
        AdEventCase{"PresentedInterstitial", {AdEventKind::Presented, true, "", ""}, {"Screen Presented."}, 0},
        AdEventCase{"PresentedBanner", {AdEventKind::Presented, false, "", ""}, {"Screen Presented."}, 0},
        AdEventCase{"DismissedInterstitial", {AdEventKind::Dismissed, true, "", ""}, {"Screen Dismissed."}, 1},
        AdEventCase{"DismissedBanner", {AdEventKind::Dismissed, false, "", ""}, {"Screen Dismissed."}, 0},
        AdEventCase{"LeftAppInterstitial", {AdEventKind::LeftApp, true, "", ""}, {"Leave Application."}, 1},
        AdEventCase{"LeftAppBanner", {AdEventKind::LeftApp, false, "", ""}, {"Leave Application."}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LauncherTest, ARunOfFailuresGivesTwoLinesAndOneRequestEach) {
  start();
  tp.ads.takeCalls();
  for (int failure = 1; failure <= 6; ++failure) {
    tp.ads.failLoad(true, "timeout " + std::to_string(failure));
    EXPECT_EQ(tp.log.take(),
              (Lines{"Ad failed to load.", "ERROR receiving ad, reason: 'timeout " + std::to_string(failure) + "'"}));
    EXPECT_EQ(tp.ads.takeCalls(), Lines{request()}) << "failure " << failure;
  }
}

TEST_F(LauncherTest, AdEventsAfterTheLauncherIsGoneAreDroppedQuietly) {
  start();
  tp.stage->setRoot(nullptr);
  root.reset();
  tp.ads.takeCalls();
  tp.ads.dismiss(true);
  tp.ads.failLoad(true, "late");
  EXPECT_TRUE(tp.log.lines.empty());
  EXPECT_TRUE(tp.ads.calls().empty());
}

}  // namespace
}  // namespace rs::test
