#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>

#include "tests/unit/faults/ad_fault_fixture.h"

namespace rs::test {
namespace {

constexpr int kSettleTicks = 60;  // longer than any late or overtaken answer waits

// The whole ad road of a run: start-up, load the content, open a lesson that
// shows an interstitial at close, wait for one to arrive, close the lesson,
// dismiss the ad, unload the content, let every held answer come in.
void runAdRoad(AdFaultApp& app) {
  app.startLauncher();
  app.tick(6);
  app.pressStartButton();
  app.openLesson();
  app.tick(kSettleTicks);
  app.closeLesson();
  app.tick(3);
  app.dismissAd();
  app.tick(3);
  app.pressStartButton();
  app.tick(kSettleTicks);
  app.dismissAd();
  app.tick(kSettleTicks);
}

std::string whatEscaped(AdFaultApp& app) {
  try {
    runAdRoad(app);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(AdFaults, WithoutFaultsTheRoadReachesEveryCallSiteAndShowsTheAd) {
  AdFaultApp app;
  EXPECT_EQ(whatEscaped(app), "");
  for (AdCallSite site : kAdCallSites) EXPECT_GT(app.ads.calls(site), 0) << adCallSiteName(site);
  EXPECT_EQ(std::count(app.tp.log.lines.begin(), app.tp.log.lines.end(), "Screen Dismissed."), 1);
  EXPECT_EQ(app.ads.slot(), FaultyAdService::Slot::Ready);
  EXPECT_TRUE(app.logHoldsOnlyLauncherLines());
}

struct FaultCase {
  AdCallSite site;
  AdFault fault;
};

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
  std::string name = std::string(adCallSiteName(info.param.site)) + "_" + adFaultName(info.param.fault);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// The request may throw by the ad service's contract; the launcher logs the
// refusal and goes on.
std::vector<FaultCase> everyFaultAtEverySite() {
  std::vector<FaultCase> cases;
  for (AdCallSite site : kAdCallSites) {
    for (AdFault fault : kAdFaults) {
      if (fault != AdFault::Throw || site == AdCallSite::Request) cases.push_back({site, fault});
    }
  }
  return cases;
}

class AdFaultAtSite : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AdFaultAtSite, NothingCrashesAndTheLauncherKeepsARequestOrLogsTheRefusal) {
  AdFaultApp app;
  app.ads.setFault(GetParam().site, GetParam().fault);
  EXPECT_EQ(whatEscaped(app), "") << "an error left the frame loop";
  EXPECT_GT(app.ads.faultsFired(), 0) << "the road never reached the faulty call";
  EXPECT_TRUE(app.endsWithPendingRequestOrLoggedRefusal());
  EXPECT_TRUE(app.logHoldsOnlyLauncherLines());
  EXPECT_EQ(app.ads.heldForUnload(), 0u) << "answers held for the unload were never delivered";
}

INSTANTIATE_TEST_SUITE_P(Table, AdFaultAtSite, ::testing::ValuesIn(everyFaultAtEverySite()), caseName);

// Any other call that throws breaks its contract. The runtime ends just the
// action that made the call, reports the error apart from the debug log, and
// the frame loop goes on.
class AdCallThrowsAtSite : public ::testing::TestWithParam<AdCallSite> {};

TEST_P(AdCallThrowsAtSite, EndsOnlyThatActionAndIsReported) {
  AdFaultApp app;
  app.ads.setFault(GetParam(), AdFault::Throw);
  EXPECT_EQ(whatEscaped(app), "") << "an error left the frame loop";
  EXPECT_GT(app.ads.faultsFired(), 0) << "the road never reached the faulty call";
  const auto& reported = app.tp.diagnostics.messages;
  EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](const std::string& message) {
    return message.find("ended by an error") != std::string::npos;
  })) << "the error was not reported";
  EXPECT_TRUE(app.logHoldsOnlyLauncherLines());
}

std::string siteName(const ::testing::TestParamInfo<AdCallSite>& info) {
  std::string name = adCallSiteName(info.param);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, AdCallThrowsAtSite,
                         ::testing::Values(AdCallSite::SupportQuery, AdCallSite::StartUp, AdCallSite::Banner,
                                           AdCallSite::ReadyQuery, AdCallSite::Show),
                         siteName);

// The closing frame's ad calls may fail like any other; the lesson still
// leaves its picker in that frame, so the lesson list behind it is reachable.
class ClosingAdCallThrows : public ::testing::TestWithParam<AdCallSite> {};

TEST_P(ClosingAdCallThrows, TheLessonStillLeavesItsPickerAndTheErrorIsReported) {
  AdFaultApp app;
  app.ads.setFault(GetParam(), AdFault::Throw);
  app.startLauncher();
  app.tick(6);
  app.pressStartButton();
  ASSERT_TRUE(app.openLesson());
  app.tick(kSettleTicks);
  EXPECT_TRUE(app.closeLesson()) << "the lesson stayed on its picker";
  EXPECT_GT(app.ads.faultsFired(), 0) << "the close never reached the faulty call";
  const auto& reported = app.tp.diagnostics.messages;
  EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](const std::string& message) {
    return message.find("frame 260 ended by an error") != std::string::npos;
  })) << "the error was not reported";
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingAdCallThrows, ::testing::Values(AdCallSite::ReadyQuery, AdCallSite::Show),
                         siteName);

}  // namespace
}  // namespace rs::test
