#include "tests/window/window_fixture.h"

#include <cstdlib>

#include "platform/ad_service.h"
#include "frontends/sdl/sdl_window.h"
#include "platform/text_field.h"

namespace rs::test {

WindowRoot::WindowRoot() {
  bindFrame(1, [this] {
    stop();
    AdService& ads = platform().ads;
    ads.start("window-banner");
    ads.showBanner(BannerFormat::Smart, HorizontalAlign::Center, VerticalAlign::Top);
    ads.requestInterstitial("window-interstitial", false);
    wire<&WindowRoot::onPad>("pad");
    wire<&WindowRoot::onOther>("other");
    wire<&WindowRoot::onHidden>("hidden");
  });
}

void WindowRoot::onPad() {
  ++padPresses;
  static_cast<TextField&>(instance("label")).setText("Pressed " + std::to_string(padPresses));
}

void WindowRoot::onOther() { ++otherPresses; }

void useTestDrivers(const char* audioDriver, bool forceAudio) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", audioDriver, forceAudio ? 1 : 0);
}

WindowHarness::WindowHarness() {
  useTestDrivers("dummy", false);
  classes.add<WindowRoot>("WindowRoot");
  setup.appFolder = RS_WINDOW_FIXTURE;
  setup.fontFolder = RS_FONT_FOLDER;
  setup.classes = &classes;
}

WindowHarness::~WindowHarness() { app.reset(); }

bool WindowHarness::open() {
  if (!display) display = DesktopApp::openDisplay();
  if (!display) return false;
  app = std::make_unique<DesktopApp>(setup, DesktopServices{*display, sound, browser, log, diagnostics});
  return app->open();
}

WindowRoot& WindowHarness::root() { return static_cast<WindowRoot&>(*app->host().stage().root()); }

Point WindowHarness::windowPoint(Point stagePoint) {
  return app->window().pixelsToWindow(app->window().view().toPixels(stagePoint));
}

std::filesystem::path artifact(const std::string& name) { return std::filesystem::path(RS_ARTIFACT_DIR) / name; }

}  // namespace rs::test
