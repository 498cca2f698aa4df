#include "launcher/launcher.h"

#include <string>

#include "launcher/launcher_settings.h"
#include "platform/debug_log.h"
#include "platform/interrupted.h"
#include "platform/loader.h"
#include "platform/platform.h"
#include "platform/state_report.h"

namespace rs {

namespace {

const char* flagText(bool flag) { return flag ? "true" : "false"; }

}  // namespace

Launcher::Launcher() { bindFrame<&Launcher::setUpAdsAndStartButton>(kSetupFrame); }

void Launcher::setUpAdsAndStartButton() {
  AdService& ads = platform().ads;
  if (!ads.isSupported()) {
    writeLog(ads.networkName() + " " + std::string(kUnsupportedSuffix));
    return;
  }
  ads.start(std::string(launcher_settings::kBannerAdUnit));
  ads.showBanner(BannerFormat::Smart, HorizontalAlign::Center, VerticalAlign::Top);
  registerAdHandlers();
  tryLoadNextInterstitial();
  stop();
  wire<&Launcher::onStartButtonPressed>(kStartButton);
  loadOnNextPress_ = true;
}

void Launcher::registerAdHandlers() {
  listen<&Launcher::onFailedReceiveAd>(AdEventKind::LoadFailed);
  listen<&Launcher::onReceiveAd>(AdEventKind::Received);
  listen<&Launcher::onScreenPresented>(AdEventKind::Presented);
  listen<&Launcher::onScreenDismissed>(AdEventKind::Dismissed);
  listen<&Launcher::onLeaveApplication>(AdEventKind::LeftApp);
}

// The ad service outlives any one launcher, so its listeners hold the
// launcher weakly and end quietly once it has left the stage.
template <void (Launcher::*Handler)(const AdEvent&)>
void Launcher::listen(AdEventKind kind) {
  std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
  platform().ads.listen(kind, [weakSelf](const AdEvent& event) {
    auto self = weakSelf.lock();
    if (!self) return;
    runGuarded([&] { (static_cast<Launcher&>(*self).*Handler)(event); });
  });
}

void Launcher::tryLoadNextInterstitial() {
  Platform* services = nullptr;
  try {
    services = &platform();
  } catch (const NotOnStage&) {
    return;
  }
  try {
    services->ads.requestInterstitial(std::string(launcher_settings::kInterstitialAdUnit), false);
  } catch (...) {
    services->log.write(std::string(kRequestRefusedLine));
  }
}

void Launcher::onFailedReceiveAd(const AdEvent& event) {
  writeLog(kLoadFailedLine);
  writeLog("ERROR receiving ad, reason: '" + event.reason + "'");
  if (event.interstitial) tryLoadNextInterstitial();
}

void Launcher::onReceiveAd(const AdEvent& event) {
  writeLog("Received ad:" + std::string(flagText(event.interstitial)) + ":" + event.dimensions);
}

void Launcher::onScreenPresented(const AdEvent&) { writeLog(kPresentedLine); }

void Launcher::onScreenDismissed(const AdEvent& event) {
  writeLog(kDismissedLine);
  if (event.interstitial) tryLoadNextInterstitial();
}

void Launcher::onLeaveApplication(const AdEvent& event) {
  writeLog(kLeftAppLine);
  if (event.interstitial) tryLoadNextInterstitial();
}

void Launcher::onStartButtonPressed() {
  if (loadOnNextPress_) {
    loadContent();
  } else {
    unloadContent();
  }
  gotoAndStop(kPressedFrame);
  loadOnNextPress_ = !loadOnNextPress_;
}

void Launcher::loadContent() {
  loader_ = std::make_shared<Loader>();
  loader_->load(std::string(launcher_settings::kContentMovie));
  addChild(loader_);
}

void Launcher::unloadContent() {
  if (!loader_) return;
  loader_->unload();
  removeChild(*loader_);
  loader_.reset();
}

void Launcher::writeLog(std::string_view line) const { platform().log.write(std::string(line)); }

void Launcher::reportState(StateReport& report) const {
  report.text("contentLoader", loader_ ? "present" : "none");
  report.text("nextPress", loadOnNextPress_ ? "load" : "unload");
}

}  // namespace rs
