#include "frontends/headless/recording_ad_service.h"

namespace rs {

bool RecordingAdService::isSupported() {
  bool supported = inner_.isSupported();
  calls_.add("supported -> " + yesNo(supported));
  return supported;
}

void RecordingAdService::start(const std::string& bannerUnitId) {
  calls_.add("start " + bannerUnitId);
  inner_.start(bannerUnitId);
}

void RecordingAdService::showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) {
  calls_.add(std::string("show-banner ") + bannerFormatName(format) + " " + horizontalAlignName(horizontal) + " " +
             verticalAlignName(vertical));
  inner_.showBanner(format, horizontal, vertical);
}

void RecordingAdService::listen(AdEventKind kind, Listener listener) {
  calls_.add(std::string("listen ") + adEventKindName(kind));
  inner_.listen(kind, std::move(listener));
}

void RecordingAdService::requestInterstitial(const std::string& unitId, bool showOnArrival) {
  std::string call = "request " + unitId + (showOnArrival ? " show-on-arrival" : "");
  try {
    inner_.requestInterstitial(unitId, showOnArrival);
  } catch (...) {
    calls_.add(call + " -> refused");
    throw;
  }
  calls_.add(call);
}

bool RecordingAdService::isInterstitialReady() {
  bool ready = inner_.isInterstitialReady();
  calls_.add("ready -> " + yesNo(ready));
  return ready;
}

void RecordingAdService::showInterstitial() {
  calls_.add("show-interstitial");
  inner_.showInterstitial();
}

}  // namespace rs
