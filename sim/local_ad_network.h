#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "sim/ad_network_settings.h"

namespace rs {

class EventQueue;

// The local stand-in for a mobile ad network, used by the desktop window and
// the headless driver alike. Requests load some ticks after they are made;
// every event is delivered through the event queue in a later tick, never
// from inside the call that caused it.
class LocalAdNetwork : public AdService {
 public:
  static constexpr const char* kName = "LocalAds";
  static constexpr int kLoadDelayTicks = 3;                  // request -> received (or failed)
  static constexpr int kEventDelayTicks = 1;                 // show/dismiss/leave -> their events
  static constexpr const char* kBannerDimensions = "smart";  // text form of a banner's size
  static constexpr const char* kInterstitialDimensions = "480x800";

  LocalAdNetwork(EventQueue& events, AdNetworkSettings settings);

  std::string networkName() const override { return kName; }
  bool isSupported() override;
  void start(const std::string& bannerUnitId) override;
  void showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) override;
  void listen(AdEventKind kind, Listener listener) override;
  void requestInterstitial(const std::string& unitId, bool showOnArrival) override;
  bool isInterstitialReady() override;
  void showInterstitial() override;

  // What the front end draws.
  bool bannerShown() const { return bannerShown_; }
  bool interstitialShowing() const { return showing_; }
  bool requestPending() const { return requestPending_; }

  // The learner's controls on the interstitial overlay.
  void dismissInterstitial();       // close control: "ad screen dismissed"
  void leaveThroughInterstitial();  // "app left through ad"
  // Script and command-line controls.
  void failPending(const std::string& reason);
  // The banner's events (interstitial flag false): its next ad fails to
  // load, or the ad screen it opened is closed or takes the learner out of
  // the app. Nothing happens while no banner is shown.
  void failBanner(const std::string& reason);
  void dismissBannerScreen();
  void leaveThroughBanner();
  void setFill(bool fill) { settings_.fill = fill; }
  void setRefuse(bool refuse) { settings_.refuse = refuse; }
  const AdNetworkSettings& settings() const { return settings_; }

 private:
  void deliverLater(int ticks, AdEvent event);
  void deliverBannerEvent(AdEvent event);
  void settleRequest(std::uint64_t generation);
  void deliverNow(const AdEvent& event);
  // Queued events hold this weakly, so a network gone before its queue
  // drops them instead of running on a dead object.
  template <typename Fn>
  void postLater(int ticks, Fn fn);

  EventQueue& events_;
  AdNetworkSettings settings_;
  std::multimap<AdEventKind, Listener> listeners_;
  bool started_ = false;
  bool bannerShown_ = false;
  bool requestPending_ = false;
  std::uint64_t requestGeneration_ = 0;
  bool ready_ = false;
  bool showing_ = false;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace rs
