#include "sim/local_ad_network.h"

#include <vector>

#include "platform/event_queue.h"

namespace rs {

LocalAdNetwork::LocalAdNetwork(EventQueue& events, AdNetworkSettings settings) : events_(events), settings_(settings) {}

template <typename Fn>
void LocalAdNetwork::postLater(int ticks, Fn fn) {
  std::weak_ptr<int> alive = lifetime_;
  events_.postAfterTicks(ticks, [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

bool LocalAdNetwork::isSupported() { return settings_.supported; }

void LocalAdNetwork::start(const std::string&) { started_ = true; }

void LocalAdNetwork::showBanner(BannerFormat, HorizontalAlign, VerticalAlign) {
  bannerShown_ = true;
  deliverLater(kEventDelayTicks, {AdEventKind::Received, false, "", kBannerDimensions});
}

void LocalAdNetwork::listen(AdEventKind kind, Listener listener) { listeners_.emplace(kind, std::move(listener)); }

void LocalAdNetwork::requestInterstitial(const std::string&, bool) {
  if (settings_.refuse) throw AdRequestRefused("the ad network refused the request");
  ready_ = false;
  requestPending_ = true;
  std::uint64_t generation = ++requestGeneration_;
  postLater(kLoadDelayTicks, [this, generation] { settleRequest(generation); });
}

void LocalAdNetwork::settleRequest(std::uint64_t generation) {
  if (!requestPending_ || generation != requestGeneration_) return;  // failed or replaced meanwhile
  requestPending_ = false;
  if (!settings_.fill) {
    deliverNow({AdEventKind::LoadFailed, true, "No fill", ""});
    return;
  }
  ready_ = true;
  deliverNow({AdEventKind::Received, true, "", kInterstitialDimensions});
}

bool LocalAdNetwork::isInterstitialReady() { return ready_ && !showing_; }

void LocalAdNetwork::showInterstitial() {
  if (!ready_ || showing_) return;
  ready_ = false;
  showing_ = true;
  deliverLater(kEventDelayTicks, {AdEventKind::Presented, true, "", ""});
}

void LocalAdNetwork::dismissInterstitial() {
  if (!showing_) return;
  showing_ = false;
  deliverLater(kEventDelayTicks, {AdEventKind::Dismissed, true, "", ""});
}

void LocalAdNetwork::leaveThroughInterstitial() {
  if (!showing_) return;
  showing_ = false;
  deliverLater(kEventDelayTicks, {AdEventKind::LeftApp, true, "", ""});
}

void LocalAdNetwork::failPending(const std::string& reason) {
  if (!requestPending_) return;
  requestPending_ = false;
  ++requestGeneration_;
  deliverLater(kEventDelayTicks, {AdEventKind::LoadFailed, true, reason, ""});
}

void LocalAdNetwork::failBanner(const std::string& reason) {
  deliverBannerEvent({AdEventKind::LoadFailed, false, reason, ""});
}

void LocalAdNetwork::dismissBannerScreen() { deliverBannerEvent({AdEventKind::Dismissed, false, "", ""}); }

void LocalAdNetwork::leaveThroughBanner() { deliverBannerEvent({AdEventKind::LeftApp, false, "", ""}); }

void LocalAdNetwork::deliverBannerEvent(AdEvent event) {
  if (bannerShown_) deliverLater(kEventDelayTicks, std::move(event));
}

void LocalAdNetwork::deliverLater(int ticks, AdEvent event) {
  postLater(ticks, [this, event = std::move(event)] { deliverNow(event); });
}

void LocalAdNetwork::deliverNow(const AdEvent& event) {
  auto [begin, end] = listeners_.equal_range(event.kind);
  std::vector<Listener> targets;
  for (auto it = begin; it != end; ++it) targets.push_back(it->second);
  for (auto& listener : targets) listener(event);
}

}  // namespace rs
