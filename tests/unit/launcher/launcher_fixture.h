#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/launcher.h"
#include "launcher/launcher_classes.h"
#include "launcher/launcher_settings.h"
#include "platform/loader.h"
#include "tests/fakes/fakes.h"

namespace rs::test {

// The content movie's main timeline in these tests: counts its frame 1 entries.
class CountingContent : public Clip {
 public:
  CountingContent() {
    bindFrame(1, [this] { ++frameOneEntries; });
  }
  int frameOneEntries = 0;
};

inline constexpr int kLauncherFrames = 5;

// A launcher movie of five frames with the start button on one placement
// spanning all of them.
inline std::string launcherMovie() {
  return movieJson("Launcher", R"("Launcher":)" +
                                   clipSymbol(kLauncherFrames, placement("button_1", "start", 1, 5, 1, 10, 10)) +
                                   R"(,"start":{"kind":"button","parts":[{"symbol":"box"}]})"
                                   R"(,"box":{"kind":"shape","shape":"rect","width":40,"height":20,"fill":"#336699"})");
}
inline std::string contentMovie() { return movieJson("Content", R"("Content":)" + clipSymbol(3)); }

// The launcher movie on fakes; serveContent() makes the content movie readable
// under the launcher's fixed name.
class LauncherTest : public ::testing::Test {
 protected:
  LauncherTest() {
    registerLauncherClasses(tp.classes);
    tp.classes.add<CountingContent>("Content");
  }

  void serveContent() { tp.movies.files[std::string(launcher_settings::kContentMovie)] = contentMovie(); }

  Launcher& start() {
    root = tp.show(launcherMovie());
    return static_cast<Launcher&>(*root);
  }
  Launcher& launcher() { return static_cast<Launcher&>(*root); }

  void pressStart() {
    DisplayObject* button = launcher().findInstance(Launcher::kStartButton);
    ASSERT_NE(button, nullptr);
    tp.stage->press(*button);
  }

  CountingContent* content() const {
    const Loader* loader = static_cast<Launcher&>(*root).loader();
    return loader ? dynamic_cast<CountingContent*>(loader->content()) : nullptr;
  }

  static std::string request() { return "request " + std::string(launcher_settings::kInterstitialAdUnit); }

  TestPlatform tp;
  std::shared_ptr<Clip> root;
};

}  // namespace rs::test
