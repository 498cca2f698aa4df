#pragma once

#include <memory>
#include <string_view>

#include "platform/ad_service.h"
#include "platform/clip.h"

namespace rs {

class Loader;

// The entry movie's main timeline. Its frame 1 sets up the ad service for
// the whole run and waits for the start button, whose presses alternately
// load the content movie on top of the launcher and unload it again.
class Launcher : public Clip {
 public:
  static constexpr std::string_view kClassName = "Launcher";
  static constexpr int kSetupFrame = 1;
  static constexpr int kPressedFrame = 5;
  static constexpr std::string_view kStartButton = "button_1";

  static constexpr std::string_view kUnsupportedSuffix = "won't work on this platform!";
  static constexpr std::string_view kRequestRefusedLine = "can't load next ad yet.";
  static constexpr std::string_view kLoadFailedLine = "Ad failed to load.";
  static constexpr std::string_view kPresentedLine = "Screen Presented.";
  static constexpr std::string_view kDismissedLine = "Screen Dismissed.";
  static constexpr std::string_view kLeftAppLine = "Leave Application.";

  Launcher();

  // One interstitial request, not shown on arrival; a refusal is logged.
  void tryLoadNextInterstitial();

  void onFailedReceiveAd(const AdEvent& event);
  void onReceiveAd(const AdEvent& event);
  void onScreenPresented(const AdEvent& event);
  void onScreenDismissed(const AdEvent& event);
  void onLeaveApplication(const AdEvent& event);

  // The start button: load or unload the content movie, then frame 5.
  void onStartButtonPressed();

  // Observers for tests and the state dump.
  const Loader* loader() const { return loader_.get(); }
  bool loadsOnNextPress() const { return loadOnNextPress_; }
  void reportState(StateReport& report) const override;

 private:
  void setUpAdsAndStartButton();
  void registerAdHandlers();
  template <void (Launcher::*Handler)(const AdEvent&)>
  void listen(AdEventKind kind);
  void loadContent();
  void unloadContent();
  void writeLog(std::string_view line) const;

  std::shared_ptr<Loader> loader_;
  bool loadOnNextPress_ = false;
};

}  // namespace rs
