#pragma once

#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "frontends/headless/recent_items.h"

namespace rs {

// Passes every call on to another ad service and writes it down the way the
// headless driver's `adcalls` prints it: "start ID", "request ID -> refused",
// "ready -> yes", ...
class RecordingAdService : public AdService {
 public:
  explicit RecordingAdService(AdService& inner) : inner_(inner) {}

  std::string networkName() const override { return inner_.networkName(); }
  bool isSupported() override;
  void start(const std::string& bannerUnitId) override;
  void showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) override;
  void listen(AdEventKind kind, Listener listener) override;
  void requestInterstitial(const std::string& unitId, bool showOnArrival) override;
  bool isInterstitialReady() override;
  void showInterstitial() override;

  // The calls made since the last call (the newest RecentItems::kKept).
  RecentItems<std::string>::Taken take() { return calls_.take(); }

 private:
  static std::string yesNo(bool value) { return value ? "yes" : "no"; }

  AdService& inner_;
  RecentItems<std::string> calls_;
};

}  // namespace rs
