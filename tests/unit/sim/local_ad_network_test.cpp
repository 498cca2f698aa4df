// The local ad network: every road of a request and of the interstitial,
// each event arriving ticks after the call that caused it.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/event_queue.h"
#include "sim/local_ad_network.h"

namespace rs {
namespace {

// Drives a network by words ("request", "tick 3", "fill off", ...) and
// writes down what it did as "t<ticks> EVENT" lines.
struct AdScript {
  // The listeners are set in the constructor body, when all members are built, so record can
  // append to seen from the first event on. The kinds share one listener, which keeps the lines of
  // seen in order of delivery.
  explicit AdScript(AdNetworkSettings settings) : network(events, settings) {
    for (AdEventKind kind : {AdEventKind::LoadFailed, AdEventKind::Received, AdEventKind::Presented,
                             AdEventKind::Dismissed, AdEventKind::LeftApp}) {
      network.listen(kind, [this](const AdEvent& e) { record(e); });
    }
  }

  // The stamp is the queue's tick count at delivery, not at the call that caused the event. A
  // reason is quoted, dimensions are not, and an empty one is left out: a failed load at tick 3
  // gives "t3 load-failed interstitial 'No fill'", a filled one "t3 received interstitial
  // 480x800".
  void record(const AdEvent& e) {
    std::ostringstream line;
    line << "t" << events.ticks() << " " << adEventKindName(e.kind) << (e.interstitial ? " interstitial" : " banner");
    if (!e.reason.empty()) line << " '" << e.reason << "'";
    if (!e.dimensions.empty()) line << " " << e.dimensions;
    seen.push_back(line.str());
  }

  // Runs one command. Apart from ticks, a command may add to seen nothing but the script's own
  // answers; an event line among them means that the network called back too early.
  void step(const std::string& command) {
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    std::size_t before = seen.size();
    if (verb == "tick") {
      int count = 1;
      words >> count;
      // Delivering after each single tick stamps an event with the tick it fell due on, even in
      // the middle of "tick 5". The return below skips the check at the end, because events are
      // expected here.
      for (int i = 0; i < count; ++i) {
        events.onTick();
        events.deliverReady();
      }
      return;
    }
    if (verb == "request") {
      // A refusal comes as an exception and not as an event, so it is written down at the point of
      // the call and carries no tick.
      try {
        network.requestInterstitial("unit", false);
      } catch (const AdRequestRefused&) {
        seen.push_back("refused");
      }
    } else if (verb == "banner") {
      network.showBanner(BannerFormat::Smart, HorizontalAlign::Center, VerticalAlign::Top);
    } else if (verb == "ready?") {
      seen.push_back(network.isInterstitialReady() ? "ready" : "not ready");
    } else if (verb == "show") {
      network.showInterstitial();
    } else if (verb == "dismiss") {
      network.dismissInterstitial();
    } else if (verb == "leave") {
      network.leaveThroughInterstitial();
    } else if (verb == "fail" || verb == "banner-fail") {
      std::string reason;
      // Skipping the blank first and then reading to the end of the line keeps a reason of several
      // words whole: "fail Network error" passes "Network error".
      std::getline(words >> std::ws, reason);
      if (verb == "fail") network.failPending(reason);
      else network.failBanner(reason);
    } else if (verb == "banner-dismiss") {
      network.dismissBannerScreen();
    } else if (verb == "banner-leave") {
      network.leaveThroughBanner();
    } else if (verb == "fill" || verb == "refuse") {
      std::string value;
      words >> value;
      if (verb == "fill") network.setFill(value == "on");
      else network.setRefuse(value == "on");
    } else {
      ADD_FAILURE() << "unknown step " << command;
    }
    events.deliverReady();  // what a stage does after a handler returns
    // Checks the lines added since the call began, including those of the delivery just above,
    // which ran without a tick. An event queued with no delay would show up here and fail, even if
    // the road listed it.
    for (std::size_t i = before; i < seen.size(); ++i) {
      EXPECT_TRUE(seen[i] == "refused" || seen[i] == "ready" || seen[i] == "not ready")
          << "'" << seen[i] << "' arrived inside the call '" << command << "'";
    }
  }

  // The network is built from the queue, so the queue must be declared first; members are
  // destroyed in reverse order, so it also outlives the network.
  EventQueue events;
  LocalAdNetwork network;
  std::vector<std::string> seen;
};

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct AdRoad {
  const char* name;
  AdNetworkSettings settings;
  std::vector<std::string> steps;
  std::vector<std::string> expected;
};

void PrintTo(const AdRoad& road, std::ostream* out) { *out << road.name; }

class LocalAdNetworkRoads : public ::testing::TestWithParam<AdRoad> {};

TEST_P(LocalAdNetworkRoads, DeliverTheirEventsTicksAfterTheCall) {
  const AdRoad& road = GetParam();
  AdScript script(road.settings);
  for (const auto& step : road.steps) script.step(step);
  EXPECT_EQ(script.seen, road.expected);
}

// The defaults must support ads, fill requests and refuse none, since the roads that use them
// expect a load.
const AdNetworkSettings kDefault{};
const AdNetworkSettings kNoFill{true, false, false};
const AdNetworkSettings kRefusing{true, true, true};

// Times add up from the call. In SecondRequestReplacesTheFirst the requests fall on ticks 0 and 1
// and a load takes 3 ticks, so nothing comes at t3 and one event comes at t4. In FailPending the
// failure asked for at tick 1 arrives at t2, and the load due at t3 must not follow.
INSTANTIATE_TEST_SUITE_P(
    Roads, LocalAdNetworkRoads,
    ::testing::Values(
        AdRoad{"FilledRequest",
               kDefault,
               {"request", "ready?", "tick 2", "ready?", "tick 1", "ready?"},
               {"not ready", "not ready", "t3 received interstitial 480x800", "ready"}},
        AdRoad{
            "NoFill", kNoFill, {"request", "tick 3", "ready?"}, {"t3 load-failed interstitial 'No fill'", "not ready"}},
        AdRoad{"FillTurnedOffWhileLoading",
               kDefault,
               {"request", "fill off", "tick 3"},
               {"t3 load-failed interstitial 'No fill'"}},
        AdRoad{"Refused",
               kRefusing,
               {"request", "tick 5", "refuse off", "request", "tick 3"},
               {"refused", "t8 received interstitial 480x800"}},
        AdRoad{"FailPending",
               kDefault,
               {"request", "tick 1", "fail Network error", "tick 5", "ready?"},
               {"t2 load-failed interstitial 'Network error'", "not ready"}},
        AdRoad{"FailWithNothingPending", kDefault, {"fail x", "tick 3"}, {}},
        AdRoad{"Banner", kDefault, {"banner", "tick 1"}, {"t1 received banner smart"}},
        AdRoad{"BannerEvents",
               kDefault,
               {"banner-fail x", "tick 1", "banner", "tick 1", "banner-fail No inventory", "tick 1", "banner-dismiss",
                "tick 1", "banner-leave", "tick 1"},
               {"t2 received banner smart", "t3 load-failed banner 'No inventory'", "t4 dismissed banner",
                "t5 left-app banner"}},
        AdRoad{"ShowDismiss",
               kDefault,
               {"request", "tick 3", "show", "ready?", "tick 1", "dismiss", "tick 1", "ready?"},
               {"t3 received interstitial 480x800", "not ready", "t4 presented interstitial",
                "t5 dismissed interstitial", "not ready"}},
        AdRoad{"ShowLeave",
               kDefault,
               {"request", "tick 3", "show", "tick 1", "leave", "tick 1"},
               {"t3 received interstitial 480x800", "t4 presented interstitial", "t5 left-app interstitial"}},
        AdRoad{"ShowWithNothingReady", kDefault, {"show", "tick 2", "dismiss", "leave", "tick 2"}, {}},
        AdRoad{"SecondRequestReplacesTheFirst",
               kDefault,
               {"request", "tick 1", "request", "tick 2", "tick 1"},
               {"t4 received interstitial 480x800"}},
        AdRoad{"NextRequestAfterDismiss",
               kDefault,
               {"request", "tick 3", "show", "tick 1", "dismiss", "request", "tick 3"},
               {"t3 received interstitial 480x800", "t4 presented interstitial", "t5 dismissed interstitial",
                "t7 received interstitial 480x800"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalAdNetwork, SupportAndStateFollowTheSettings) {
  EventQueue events;
  LocalAdNetwork unsupported(events, AdNetworkSettings{false, true, false});
  EXPECT_FALSE(unsupported.isSupported());
  LocalAdNetwork network(events, AdNetworkSettings{});
  EXPECT_TRUE(network.isSupported());
  EXPECT_EQ(network.networkName(), LocalAdNetwork::kName);
  EXPECT_FALSE(network.bannerShown());
  network.showBanner(BannerFormat::Smart, HorizontalAlign::Center, VerticalAlign::Top);
  EXPECT_TRUE(network.bannerShown());
  network.requestInterstitial("unit", false);
  EXPECT_TRUE(network.requestPending());
  // The ticks pass without a delivery between them, so the single call after the loop has to hand
  // over whatever fell due meanwhile. The request stops being pending by then.
  for (int i = 0; i < LocalAdNetwork::kLoadDelayTicks; ++i) events.onTick();
  events.deliverReady();
  EXPECT_FALSE(network.requestPending());
  // No tick follows the show and dismiss calls: the showing state must change at once, although
  // the matching events come later.
  network.showInterstitial();
  EXPECT_TRUE(network.interstitialShowing());
  network.dismissInterstitial();
  EXPECT_FALSE(network.interstitialShowing());
}

TEST(LocalAdNetwork, RefusalThrowsAdRequestRefused) {
  EventQueue events;
  LocalAdNetwork network(events, AdNetworkSettings{true, true, true});
  EXPECT_THROW(network.requestInterstitial("unit", false), AdRequestRefused);
  // The throw must leave no half-made request behind.
  EXPECT_FALSE(network.requestPending());
}

// The inner block ends the network's life while its load is still queued. The counter lives
// outside the block, so a late delivery could still be counted.
TEST(LocalAdNetwork, EventsQueuedForANetworkGoneAreDropped) {
  EventQueue events;
  int delivered = 0;
  {
    LocalAdNetwork network(events, AdNetworkSettings{});
    network.listen(AdEventKind::Received, [&](const AdEvent&) { ++delivered; });
    network.requestInterstitial("unit", false);
  }
  // Five ticks go past the load delay, so a zero count cannot come from stopping too early.
  for (int i = 0; i < 5; ++i) events.onTick();
  events.deliverReady();
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace rs
