#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"

namespace rs {
class EventQueue;
}

namespace rs::test {

// The six places where the app calls the ad service.
enum class AdCallSite { SupportQuery, StartUp, Banner, Request, ReadyQuery, Show };
inline constexpr std::array kAdCallSites = {AdCallSite::SupportQuery, AdCallSite::StartUp,    AdCallSite::Banner,
                                            AdCallSite::Request,      AdCallSite::ReadyQuery, AdCallSite::Show};
const char* adCallSiteName(AdCallSite site);

// What can go wrong with one call. A call's answer is the events it causes
// (banner: received; request: received or failed; show: presented). A call
// that causes none (the two queries, start-up) passes its fault on to the
// answer of the next call that has one, so every fault can be put on every site.
enum class AdFault { None, NeverAnswer, Late, Twice, OutOfOrder, Throw, AfterUnload };
inline constexpr std::array kAdFaults = {AdFault::NeverAnswer, AdFault::Late,  AdFault::Twice,
                                         AdFault::OutOfOrder,  AdFault::Throw, AdFault::AfterUnload};
const char* adFaultName(AdFault fault);

// The thrown error of the Throw fault: not an AdRequestRefused, so it also
// shows whether a caller catches only the refusals it expects.
class AdServiceFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An ad network with one interstitial slot, like a real one (a new request
// replaces the one pending), whose calls can be made to misbehave. Every
// event goes through the event queue, some ticks after the call that caused
// it, never from inside a call.
class FaultyAdService : public AdService {
 public:
  static constexpr int kAnswerTicks = 3;     // request -> received or failed
  static constexpr int kEventTicks = 1;      // banner, show, dismiss, leave -> their events
  static constexpr int kLateTicks = 12;      // extra wait of a late answer
  static constexpr int kOvertakeTicks = 30;  // an out-of-order answer waits at most this long

  // Decides, call by call, whether a site's fault fires.
  using Trigger = std::function<bool()>;

  explicit FaultyAdService(EventQueue& events);
  ~FaultyAdService() override;

  std::string networkName() const override { return "FaultyAds"; }
  bool isSupported() override;
  void start(const std::string& bannerUnitId) override;
  void showBanner(BannerFormat format, HorizontalAlign horizontal, VerticalAlign vertical) override;
  void listen(AdEventKind kind, Listener listener) override;
  void requestInterstitial(const std::string& unitId, bool showOnArrival) override;
  bool isInterstitialReady() override;
  void showInterstitial() override;

  // Puts `fault` on every call of `site` (or on those `trigger` picks).
  void setFault(AdCallSite site, AdFault fault, Trigger trigger = nullptr);
  void clearFaults();

  // The learner's controls on a shown interstitial, and the network's own.
  void dismiss();
  void leave();
  void failPending(const std::string& reason);
  bool fill = true;
  bool refuse = false;  // requests throw AdRequestRefused
  bool supported = true;

  // The content movie has just been unloaded: answers held for that moment
  // are delivered now (through the queue).
  void contentUnloaded();

  // State, for the checks of a test.
  enum class Slot { Empty, Requested, Ready };
  Slot slot() const { return slot_; }
  bool showing() const { return showing_; }
  // The last request threw (and none succeeded since).
  bool lastRequestThrew() const { return lastRequestThrew_; }
  int requestsThrown() const { return requestsThrown_; }
  int calls(AdCallSite site) const;
  int faultsFired() const { return faultsFired_; }
  std::size_t heldForUnload() const { return heldForUnload_.size(); }
  std::size_t overtaken() const { return overtaken_.size(); }

 private:
  struct Answer;
  AdFault faultOf(AdCallSite site);
  // Counts the call, decides its fault, throws on Throw. For calls without
  // an answer of their own the fault waits for the next answer.
  AdFault enter(AdCallSite site);
  void passOn(AdFault fault);
  // The answer of a call: a fault passed on by an earlier call applies.
  void answer(int ticks, AdFault fault, std::function<std::vector<AdEvent>()> settle);
  // Events of the learner's or the network's own doing (dismiss, leave, a
  // failed load) carry only their own fault.
  void answerWith(int ticks, AdFault fault, std::function<std::vector<AdEvent>()> settle);
  void schedule(int ticks, std::shared_ptr<Answer> answer);
  void deliver(const std::shared_ptr<Answer>& answer);
  void releaseOvertaken(std::uint64_t deliveredOrder);
  void notify(const AdEvent& event);
  template <typename Fn>
  void later(int ticks, Fn fn);

  EventQueue& events_;
  struct SiteFault {
    AdFault fault = AdFault::None;
    Trigger trigger;
  };
  std::map<AdCallSite, SiteFault> faults_;
  std::map<AdCallSite, int> calls_;
  AdFault passedOn_ = AdFault::None;
  std::multimap<AdEventKind, Listener> listeners_;
  std::vector<std::shared_ptr<Answer>> overtaken_;
  std::vector<std::shared_ptr<Answer>> heldForUnload_;
  Slot slot_ = Slot::Empty;
  std::uint64_t requestGeneration_ = 0;
  bool showing_ = false;
  bool lastRequestThrew_ = false;
  int requestsThrown_ = 0;
  int faultsFired_ = 0;
  std::uint64_t answersMade_ = 0;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace rs::test
