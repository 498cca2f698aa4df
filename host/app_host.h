#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/diagnostics.h"
#include "platform/event_queue.h"
#include "platform/file_movie_reader.h"
#include "host/app_setup.h"
#include "sim/local_ad_network.h"
#include "platform/stage.h"

namespace rs {

class Browser;
class DebugLog;
class SoundMixer;

// Puts the app together for a front end: the event queue, the local ad
// network, the movie files beside the executable and the stage; the front end
// brings its own sound, browser and debug log.
class AppHost {
 public:
  // Puts a front of the front end's own (a call recorder, say) before the
  // local ad network; the clips then reach the network through it.
  using AdWrapper = std::function<std::unique_ptr<AdService>(LocalAdNetwork&)>;

  AppHost(const AppSetup& setup, SoundMixer& sound, Browser& browser, DebugLog& log, Diagnostics& diagnostics);
  AppHost(const AppSetup& setup, SoundMixer& sound, Browser& browser, DebugLog& log, Diagnostics& diagnostics,
          AdWrapper wrapAds);
  ~AppHost();

  // Loads the launcher movie and shows it; false (with a message through
  // the diagnostics) when it cannot be read.
  bool start();

  Stage& stage() { return *stage_; }
  LocalAdNetwork& ads() { return ads_; }
  EventQueue& events() { return events_; }
  double frameRate() const { return frameRate_; }
  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }

 private:
  AppSetup setup_;
  Diagnostics& diagnostics_;
  EventQueue events_;
  LocalAdNetwork ads_;
  std::unique_ptr<AdService> adsFront_;  // what the clips call; null: ads_ itself
  FileMovieReader movies_;
  std::unique_ptr<Stage> stage_;
  double frameRate_ = 24;
  int stageWidth_ = 480;
  int stageHeight_ = 800;
};

}  // namespace rs
