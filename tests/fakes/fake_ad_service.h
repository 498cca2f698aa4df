#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ad_service.h"

namespace rs::test {

// Records every call as the headless driver prints it ("start ID",
// "request ID", "ready -> yes", ...) and lets a test fire events by hand.
class FakeAdService : public AdService {
 public:
  std::string networkName() const override { return "FakeAds"; }
  bool isSupported() override;
  void start(const std::string& bannerUnitId) override;
  void showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) override;
  void listen(AdEventKind kind, Listener listener) override;
  void requestInterstitial(const std::string& unitId, bool showOnArrival) override;
  bool isInterstitialReady() override;
  void showInterstitial() override;

  // Delivers an event to every listener of its kind, as the network would.
  void fire(const AdEvent& event);
  void failLoad(bool interstitial, const std::string& reason);
  void receive(bool interstitial, const std::string& dimensions = "320x50");
  void dismiss(bool interstitial);
  void leaveApp(bool interstitial);
  std::size_t listenerCount(AdEventKind kind) const;

  std::vector<std::string> takeCalls();
  const std::vector<std::string>& calls() const { return calls_; }

  bool supported = true;
  bool refuseRequests = false;
  bool interstitialReady = false;
  int requests = 0;
  int shows = 0;

 private:
  std::vector<std::string> calls_;
  std::multimap<AdEventKind, Listener> listeners_;
};

}  // namespace rs::test
