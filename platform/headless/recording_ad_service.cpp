#include "platform/headless/recording_ad_service.h"

namespace rs {

bool RecordingAdService::isSupported() {
  bool supported = inner_.isSupported();
  calls_.push_back("supported -> " + yesNo(supported));
  return supported;
}

void RecordingAdService::start(const std::string& bannerUnitId) {
  calls_.push_back("start " + bannerUnitId);
  inner_.start(bannerUnitId);
}

void RecordingAdService::showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) {
  calls_.push_back(std::string("show-banner ") + bannerFormatName(format) + " " + horizontalAlignName(horizontal) +
                   " " + verticalAlignName(vertical));
  inner_.showBanner(format, horizontal, vertical);
}

void RecordingAdService::listen(AdEventKind kind, Listener listener) {
  calls_.push_back(std::string("listen ") + adEventKindName(kind));
  inner_.listen(kind, std::move(listener));
}

void RecordingAdService::requestInterstitial(const std::string& unitId, bool showOnArrival) {
  std::string call = "request " + unitId + (showOnArrival ? " show-on-arrival" : "");
  try {
    inner_.requestInterstitial(unitId, showOnArrival);
  } catch (...) {
    calls_.push_back(call + " -> refused");
    throw;
  }
  calls_.push_back(call);
}

bool RecordingAdService::isInterstitialReady() {
  bool ready = inner_.isInterstitialReady();
  calls_.push_back("ready -> " + yesNo(ready));
  return ready;
}

void RecordingAdService::showInterstitial() {
  calls_.push_back("show-interstitial");
  inner_.showInterstitial();
}

std::vector<std::string> RecordingAdService::take() {
  std::vector<std::string> taken;
  taken.swap(calls_);
  return taken;
}

}  // namespace rs
