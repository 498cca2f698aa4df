#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/stage.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/faulty_ad_service.h"

namespace rs::test {

// The real launcher, picker and lesson classes on small fixture movies, with
// the faulty ad service in place of the recording fake: the launcher movie
// has button_1 on frames 1 to 5; the content movie places the level 1
// picker, whose third lesson (a class that shows an interstitial at close)
// has a play button on frame 2 and a close button over frames 2 to 270.
class AdFaultApp {
 public:
  AdFaultApp();
  ~AdFaultApp();

  void startLauncher();
  void tick(int count = 1);
  void pressStartButton();
  // Opens the third lesson of the picker once the content movie has loaded.
  bool openLesson();
  bool closeLesson();
  // The learner closes a shown interstitial (if one is showing).
  void dismissAd();

  Launcher& launcher() const;
  Clip* content() const;
  // The launcher ends with an interstitial requested or ready, or its last
  // request was refused and the refusal logged.
  ::testing::AssertionResult endsWithPendingRequestOrLoggedRefusal() const;
  // Every debug log line is one the launcher writes.
  ::testing::AssertionResult logHoldsOnlyLauncherLines() const;

  TestPlatform tp;
  FaultyAdService ads{tp.events};
  std::unique_ptr<Stage> stage;

 private:
  Clip* lesson() const;
};

std::string faultLauncherMovie();
std::string faultContentMovie();

}  // namespace rs::test
