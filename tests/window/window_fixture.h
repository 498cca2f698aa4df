#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/class_registry.h"
#include "platform/clip.h"
#include "host/app_setup.h"
#include "frontends/sdl/desktop_app.h"
#include "frontends/sdl/sdl_display.h"
#include "tests/fakes/fakes.h"

namespace rs::test {

// The fixture movie's main timeline: shows the banner, keeps an
// interstitial requested and counts presses on its two buttons.
class WindowRoot : public Clip {
 public:
  WindowRoot();
  void onPad();
  void onOther();
  void onHidden() { ++hiddenPresses; }
  int padPresses = 0;
  int otherPresses = 0;
  int hiddenPresses = 0;
};

// The desktop front end with fake services, on the fixture app folder
// unless `setup` names another before it opens.
struct WindowHarness {
  WindowHarness();
  ~WindowHarness();
  bool open();
  WindowRoot& root();
  // Window coordinates of a stage point.
  Point windowPoint(Point stagePoint);

  ClassRegistry classes;
  FakeSoundMixer sound;
  FakeBrowser browser;
  FakeDebugLog log;
  FakeDiagnostics diagnostics;
  AppSetup setup;
  std::unique_ptr<SdlDisplay> display;
  std::unique_ptr<DesktopApp> app;
};

std::filesystem::path artifact(const std::string& name);
// The software renderer without OpenGL, and the given audio driver (kept
// when one is already set, unless `forceAudio`).
void useTestDrivers(const char* audioDriver, bool forceAudio);

}  // namespace rs::test
