#include "tests/fakes/faulty_ad_service.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/event_queue.h"

namespace rs::test {

const char* adCallSiteName(AdCallSite site) {
  switch (site) {
    case AdCallSite::SupportQuery: return "support-query";
    case AdCallSite::StartUp: return "start-up";
    case AdCallSite::Banner: return "banner";
    case AdCallSite::Request: return "request";
    case AdCallSite::ReadyQuery: return "ready-query";
    case AdCallSite::Show: return "show";
  }
  return "?";
}

const char* adFaultName(AdFault fault) {
  switch (fault) {
    case AdFault::None: return "none";
    case AdFault::NeverAnswer: return "never-answer";
    case AdFault::Late: return "late";
    case AdFault::Twice: return "twice";
    case AdFault::OutOfOrder: return "out-of-order";
    case AdFault::Throw: return "throw";
    case AdFault::AfterUnload: return "after-unload";
  }
  return "?";
}

// The events of one call, worked out (and the network's state changed) when
// they are first delivered; a second delivery repeats them unchanged.
struct FaultyAdService::Answer {
  std::function<std::vector<AdEvent>()> settle;
  std::vector<AdEvent> events;
  bool settled = false;
  std::uint64_t order = 0;  // when the call was made
};

FaultyAdService::FaultyAdService(EventQueue& events) : events_(events) {}
FaultyAdService::~FaultyAdService() = default;

template <typename Fn>
void FaultyAdService::later(int ticks, Fn fn) {
  std::weak_ptr<int> alive = lifetime_;
  events_.postAfterTicks(ticks, [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

void FaultyAdService::setFault(AdCallSite site, AdFault fault, Trigger trigger) {
  faults_[site] = SiteFault{fault, std::move(trigger)};
}

void FaultyAdService::clearFaults() {
  faults_.clear();
  passedOn_ = AdFault::None;
}

int FaultyAdService::calls(AdCallSite site) const {
  auto found = calls_.find(site);
  return found == calls_.end() ? 0 : found->second;
}

AdFault FaultyAdService::faultOf(AdCallSite site) {
  auto found = faults_.find(site);
  if (found == faults_.end() || found->second.fault == AdFault::None) return AdFault::None;
  if (found->second.trigger && !found->second.trigger()) return AdFault::None;
  return found->second.fault;
}

AdFault FaultyAdService::enter(AdCallSite site) {
  ++calls_[site];
  AdFault fault = faultOf(site);
  if (fault == AdFault::None) return fault;
  ++faultsFired_;
  if (fault == AdFault::Throw) {
    if (site == AdCallSite::Request) {
      lastRequestThrew_ = true;
      ++requestsThrown_;
    }
    throw AdServiceFault(std::string(adCallSiteName(site)) + ": the ad service failed");
  }
  return fault;
}

void FaultyAdService::passOn(AdFault fault) {
  if (fault != AdFault::None) passedOn_ = fault;
}

bool FaultyAdService::isSupported() {
  passOn(enter(AdCallSite::SupportQuery));
  return supported;
}

void FaultyAdService::start(const std::string&) { passOn(enter(AdCallSite::StartUp)); }

void FaultyAdService::showBanner(BannerFormat, HorizontalAlign, VerticalAlign) {
  AdFault fault = enter(AdCallSite::Banner);
  answer(kEventTicks, fault, [] { return std::vector<AdEvent>{{AdEventKind::Received, false, "", "smart"}}; });
}

void FaultyAdService::listen(AdEventKind kind, Listener listener) { listeners_.emplace(kind, std::move(listener)); }

void FaultyAdService::requestInterstitial(const std::string&, bool) {
  AdFault fault = enter(AdCallSite::Request);
  if (refuse) {
    lastRequestThrew_ = true;
    ++requestsThrown_;
    throw AdRequestRefused("the ad network refused the request");
  }
  lastRequestThrew_ = false;
  slot_ = Slot::Requested;
  std::uint64_t generation = ++requestGeneration_;
  answer(kAnswerTicks, fault, [this, generation] {
    // A request replaced by a newer one, or failed meanwhile, is not answered.
    if (generation != requestGeneration_ || slot_ != Slot::Requested) return std::vector<AdEvent>{};
    slot_ = fill ? Slot::Ready : Slot::Empty;
    if (fill) return std::vector<AdEvent>{{AdEventKind::Received, true, "", "480x800"}};
    return std::vector<AdEvent>{{AdEventKind::LoadFailed, true, "No fill", ""}};
  });
}

bool FaultyAdService::isInterstitialReady() {
  passOn(enter(AdCallSite::ReadyQuery));
  return slot_ == Slot::Ready && !showing_;
}

void FaultyAdService::showInterstitial() {
  AdFault fault = enter(AdCallSite::Show);
  if (slot_ != Slot::Ready || showing_) return;
  slot_ = Slot::Empty;
  showing_ = true;
  answer(kEventTicks, fault, [] { return std::vector<AdEvent>{{AdEventKind::Presented, true, "", ""}}; });
}

void FaultyAdService::dismiss() {
  if (!showing_) return;
  showing_ = false;
  answerWith(kEventTicks, AdFault::None, [] { return std::vector<AdEvent>{{AdEventKind::Dismissed, true, "", ""}}; });
}

void FaultyAdService::leave() {
  if (!showing_) return;
  showing_ = false;
  answerWith(kEventTicks, AdFault::None, [] { return std::vector<AdEvent>{{AdEventKind::LeftApp, true, "", ""}}; });
}

void FaultyAdService::failPending(const std::string& reason) {
  if (slot_ != Slot::Requested) return;
  slot_ = Slot::Empty;
  ++requestGeneration_;
  answerWith(kEventTicks, AdFault::None, [reason] {
    return std::vector<AdEvent>{{AdEventKind::LoadFailed, true, reason, ""}};
  });
}

void FaultyAdService::answer(int ticks, AdFault fault, std::function<std::vector<AdEvent>()> settle) {
  if (fault == AdFault::None) std::swap(fault, passedOn_);
  answerWith(ticks, fault, std::move(settle));
}

void FaultyAdService::answerWith(int ticks, AdFault fault, std::function<std::vector<AdEvent>()> settle) {
  auto made = std::make_shared<Answer>();
  made->settle = std::move(settle);
  made->order = ++answersMade_;
  switch (fault) {
    case AdFault::NeverAnswer: return;
    case AdFault::Late: schedule(ticks + kLateTicks, made); return;
    case AdFault::Twice:
      schedule(ticks, made);
      schedule(ticks + 1, made);
      return;
    case AdFault::OutOfOrder:
      overtaken_.push_back(made);
      later(ticks + kOvertakeTicks, [this, made] {
        auto found = std::find(overtaken_.begin(), overtaken_.end(), made);
        if (found == overtaken_.end()) return;
        overtaken_.erase(found);
        deliver(made);
      });
      return;
    case AdFault::AfterUnload: heldForUnload_.push_back(made); return;
    case AdFault::None:
    case AdFault::Throw: schedule(ticks, made); return;
  }
}

void FaultyAdService::schedule(int ticks, std::shared_ptr<Answer> answer) {
  later(ticks, [this, answer = std::move(answer)] { deliver(answer); });
}

void FaultyAdService::deliver(const std::shared_ptr<Answer>& answer) {
  if (!answer->settled) {
    answer->events = answer->settle();
    answer->settled = true;
  }
  for (const AdEvent& event : answer->events) notify(event);
  releaseOvertaken(answer->order);
}

// An answer to be overtaken follows the first answer of a later call.
void FaultyAdService::releaseOvertaken(std::uint64_t deliveredOrder) {
  std::vector<std::shared_ptr<Answer>> released;
  auto overtakenBy = [deliveredOrder](const std::shared_ptr<Answer>& a) { return a->order < deliveredOrder; };
  std::copy_if(overtaken_.begin(), overtaken_.end(), std::back_inserter(released), overtakenBy);
  std::erase_if(overtaken_, overtakenBy);
  for (auto& answer : released) schedule(0, std::move(answer));
}

void FaultyAdService::contentUnloaded() {
  std::vector<std::shared_ptr<Answer>> released;
  released.swap(heldForUnload_);
  for (auto& answer : released) schedule(0, std::move(answer));
}

void FaultyAdService::notify(const AdEvent& event) {
  auto [begin, end] = listeners_.equal_range(event.kind);
  std::vector<Listener> targets;
  for (auto it = begin; it != end; ++it) targets.push_back(it->second);
  for (auto& listener : targets) listener(event);
}

}  // namespace rs::test
