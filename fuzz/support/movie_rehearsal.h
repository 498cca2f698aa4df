#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "fuzz/support/input_movie_reader.h"
#include "fuzz/support/quiet_debug_log.h"
#include "fuzz/support/quiet_diagnostics.h"
#include "platform/event_queue.h"
#include "frontends/headless/headless_browser.h"
#include "frontends/headless/headless_sound_mixer.h"
#include "sim/local_ad_network.h"
#include "platform/stage.h"

namespace rs {
class ClassRegistry;
class Movie;
}  // namespace rs

namespace rs::fuzz {

// Shows a parsed movie's main timeline on a Stage of recording services and
// the local ad network, then runs a fixed script of ticks and pointer
// presses over it.
class MovieRehearsal {
 public:
  static constexpr int kTicks = 12;

  MovieRehearsal(std::string_view input, const std::filesystem::path& folder, const ClassRegistry& classes);
  ~MovieRehearsal();

  void run(const std::shared_ptr<const Movie>& movie);

 private:
  void tapAt(double x, double y);

  EventQueue events_;
  LocalAdNetwork ads_;
  HeadlessSoundMixer sound_;
  HeadlessBrowser browser_;
  QuietDebugLog log_;
  InputMovieReader movies_;
  QuietDiagnostics diagnostics_;
  const ClassRegistry& classes_;
  std::unique_ptr<Stage> stage_;
};

}  // namespace rs::fuzz
