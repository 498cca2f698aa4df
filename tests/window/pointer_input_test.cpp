// Mouse buttons and touches pushed through SDL's real event queue reach the
// instance under them, or the ad overlay when it is in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/sdl/ad_overlay.h"
#include "frontends/sdl/sdl_window.h"
#include "tests/window/window_fixture.h"

namespace rs::test {
namespace {

enum class Source { Mouse, Touch, TouchWithMouseEcho };

void pushMouse(WindowHarness& harness, Uint32 type, Point stagePoint, Uint32 which = 0) {
  const Point at = harness.windowPoint(stagePoint);
  SDL_Event event{};
  event.type = type;
  event.button.windowID = harness.app->window().id();
  event.button.which = which;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = static_cast<Sint32>(at.x);
  event.button.y = static_cast<Sint32>(at.y);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void pushFinger(WindowHarness& harness, Uint32 type, Point stagePoint, SDL_FingerID finger = 7) {
  const Point at = harness.windowPoint(stagePoint);
  int w = 0, h = 0;
  SDL_GetWindowSize(harness.app->window().handle(), &w, &h);
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = static_cast<float>(at.x / w);
  event.tfinger.y = static_cast<float>(at.y / h);
  event.tfinger.windowID = harness.app->window().id();
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void push(WindowHarness& harness, Source source, bool down, Point stagePoint) {
  if (source == Source::Mouse) {
    pushMouse(harness, down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, stagePoint);
    return;
  }
  pushFinger(harness, down ? SDL_FINGERDOWN : SDL_FINGERUP, stagePoint);
  if (source == Source::TouchWithMouseEcho) {
    pushMouse(harness, down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, stagePoint, SDL_TOUCH_MOUSEID);
  }
}

void tap(WindowHarness& harness, Point stagePoint) {
  pushMouse(harness, SDL_MOUSEBUTTONDOWN, stagePoint);
  pushMouse(harness, SDL_MOUSEBUTTONUP, stagePoint);
  ASSERT_TRUE(harness.app->handlePendingEvents());
}

Point stageCentreOf(WindowHarness& harness, const AdOverlay::Area& area) {
  return harness.app->window().view().toStage({area.x + area.w / 2, area.y + area.h / 2});
}

class PointerInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness.open()); }
  WindowHarness harness;
};

constexpr Point kPad{100, 540};
constexpr Point kOther{360, 540};
constexpr Point kHiddenUnderBanner{360, 20};
constexpr Point kEmpty{240, 700};

struct PressCase {
  const char* name;
  Source source;
  Point down;
  Point up;
  int pad, other, hidden;
};

TEST_F(PointerInput, ReachesTheInstanceUnderThePointer) {
  const PressCase cases[] = {
      {"mouse on the pad", Source::Mouse, kPad, kPad, 1, 0, 0},
      {"touch on the other button", Source::Touch, kOther, kOther, 0, 1, 0},
      {"touch with SDL's mouse echo presses once", Source::TouchWithMouseEcho, kPad, kPad, 1, 0, 0},
      {"down on one button, up on another", Source::Mouse, kPad, kOther, 0, 0, 0},
      {"touch sliding off the pad", Source::Touch, kPad, kEmpty, 0, 0, 0},
      {"empty stage", Source::Mouse, kEmpty, kEmpty, 0, 0, 0},
      {"the banner lies over the app", Source::Touch, kHiddenUnderBanner, kHiddenUnderBanner, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRoot& root = harness.root();
    const int pad = root.padPresses, other = root.otherPresses, hidden = root.hiddenPresses;
    push(harness, c.source, true, c.down);
    push(harness, c.source, false, c.up);
    ASSERT_TRUE(harness.app->handlePendingEvents());
    EXPECT_EQ(root.padPresses - pad, c.pad);
    EXPECT_EQ(root.otherPresses - other, c.other);
    EXPECT_EQ(root.hiddenPresses - hidden, c.hidden);
  }
}

TEST_F(PointerInput, PressIsHandledWhenDeliveredNotAtTheNextTick) {
  const auto ticksBefore = harness.app->ticks();
  tap(harness, kPad);
  EXPECT_EQ(harness.root().padPresses, 1);
  EXPECT_EQ(harness.app->ticks(), ticksBefore);
}

TEST_F(PointerInput, SecondFingerWhileOneIsDownIsIgnored) {
  pushFinger(harness, SDL_FINGERDOWN, kPad, 1);
  pushFinger(harness, SDL_FINGERDOWN, kOther, 2);
  pushFinger(harness, SDL_FINGERUP, kOther, 2);
  pushFinger(harness, SDL_FINGERUP, kPad, 1);
  ASSERT_TRUE(harness.app->handlePendingEvents());
  EXPECT_EQ(harness.root().padPresses, 1);
  EXPECT_EQ(harness.root().otherPresses, 0);
}

struct InterstitialControlCase {
  const char* name;
  bool close;
  AdEventKind expected;
};

// One window per process: each case is its own test.
class InterstitialInput : public ::testing::TestWithParam<InterstitialControlCase> {};

TEST_P(InterstitialInput, TakesEveryPressAndItsControlsCloseOrLeave) {
  const InterstitialControlCase& c = GetParam();
  WindowHarness harness;
  ASSERT_TRUE(harness.open());
  LocalAdNetwork& ads = harness.app->host().ads();
  std::vector<AdEventKind> events;
  for (auto kind : {AdEventKind::Dismissed, AdEventKind::LeftApp}) {
    ads.listen(kind, [&events](const AdEvent& e) { events.push_back(e.kind); });
  }
  for (int i = 0; i < LocalAdNetwork::kLoadDelayTicks; ++i) harness.app->host().stage().tick();
  ASSERT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();

  tap(harness, kPad);
  EXPECT_EQ(harness.root().padPresses, 0) << "the app under the interstitial";
  EXPECT_TRUE(ads.interstitialShowing());

  const ViewTransform view = harness.app->window().view();
  tap(harness, stageCentreOf(harness, c.close ? AdOverlay::closeArea(view) : AdOverlay::leaveArea(view)));
  EXPECT_FALSE(ads.interstitialShowing());
  harness.app->host().stage().tick();
  EXPECT_EQ(events, std::vector<AdEventKind>{c.expected});
  tap(harness, kPad);
  EXPECT_EQ(harness.root().padPresses, 1) << "the app takes presses again";
}

INSTANTIATE_TEST_SUITE_P(Controls, InterstitialInput,
                         ::testing::Values(InterstitialControlCase{"close", true, AdEventKind::Dismissed},
                                           InterstitialControlCase{"leave", false, AdEventKind::LeftApp}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rs::test
