#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace rs {

enum class AdEventKind { LoadFailed, Received, Presented, Dismissed, LeftApp };
const char* adEventKindName(AdEventKind kind);  // load-failed, received, ...

struct AdEvent {
  AdEventKind kind = AdEventKind::Received;
  bool interstitial = false;
  std::string reason;      // load failed
  std::string dimensions;  // received
};

enum class BannerFormat { Smart };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };
const char* bannerFormatName(BannerFormat format);
const char* horizontalAlignName(HorizontalAlign align);
const char* verticalAlignName(VerticalAlign align);

// An interstitial request the ad service would not take.
class AdRequestRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A mobile advertising service. Events are delivered after the call that
// caused them has returned, never from inside it.
class AdService {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  virtual ~AdService() = default;

  // The ad network's own name, as it appears in log lines.
  virtual std::string networkName() const = 0;
  virtual bool isSupported() = 0;
  virtual void start(const std::string& bannerUnitId) = 0;
  virtual void showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) = 0;
  virtual void listen(AdEventKind kind, Listener listener) = 0;
  // May throw AdRequestRefused (or any other error).
  virtual void requestInterstitial(const std::string& unitId, bool showOnArrival) = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void showInterstitial() = 0;
};

}  // namespace rs
