#include "tests/fakes/fake_ad_service.h"

namespace rs::test {

bool FakeAdService::isSupported() {
  calls_.push_back(std::string("supported -> ") + (supported ? "yes" : "no"));
  return supported;
}

void FakeAdService::start(const std::string& bannerUnitId) { calls_.push_back("start " + bannerUnitId); }

void FakeAdService::showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) {
  calls_.push_back(std::string("show-banner ") + bannerFormatName(format) + " " + horizontalAlignName(horizontal) +
                   " " + verticalAlignName(vertical));
}

void FakeAdService::listen(AdEventKind kind, Listener listener) {
  calls_.push_back(std::string("listen ") + adEventKindName(kind));
  listeners_.emplace(kind, std::move(listener));
}

void FakeAdService::requestInterstitial(const std::string& unitId, bool showOnArrival) {
  ++requests;
  std::string call = "request " + unitId + (showOnArrival ? " show-on-arrival" : "");
  if (refuseRequests) {
    calls_.push_back(call + " -> refused");
    throw AdRequestRefused("request refused");
  }
  calls_.push_back(call);
}

bool FakeAdService::isInterstitialReady() {
  calls_.push_back(std::string("ready -> ") + (interstitialReady ? "yes" : "no"));
  return interstitialReady;
}

void FakeAdService::showInterstitial() {
  ++shows;
  calls_.push_back("show-interstitial");
}

void FakeAdService::fire(const AdEvent& event) {
  auto [begin, end] = listeners_.equal_range(event.kind);
  std::vector<Listener> targets;
  for (auto it = begin; it != end; ++it) targets.push_back(it->second);
  for (auto& listener : targets) listener(event);
}

void FakeAdService::failLoad(bool interstitial, const std::string& reason) {
  fire({AdEventKind::LoadFailed, interstitial, reason, ""});
}

void FakeAdService::receive(bool interstitial, const std::string& dimensions) {
  fire({AdEventKind::Received, interstitial, "", dimensions});
}

void FakeAdService::dismiss(bool interstitial) { fire({AdEventKind::Dismissed, interstitial, "", ""}); }

void FakeAdService::leaveApp(bool interstitial) { fire({AdEventKind::LeftApp, interstitial, "", ""}); }

std::size_t FakeAdService::listenerCount(AdEventKind kind) const { return listeners_.count(kind); }

std::vector<std::string> FakeAdService::takeCalls() {
  std::vector<std::string> taken;
  taken.swap(calls_);
  return taken;
}

}  // namespace rs::test
