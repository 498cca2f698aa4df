#include "fuzz/support/movie_rehearsal.h"

#include "platform/class_registry.h"
#include "platform/clip.h"
#include "platform/movie.h"

namespace rs::fuzz {

MovieRehearsal::MovieRehearsal(std::string_view input, const std::filesystem::path& folder,
                               const ClassRegistry& classes)
    : ads_(events_, AdNetworkSettings{}),
      movies_(input, folder),
      classes_(classes),
      stage_(
          std::make_unique<Stage>(Platform{sound_, ads_, browser_, log_, movies_, diagnostics_, classes_, events_})) {}

MovieRehearsal::~MovieRehearsal() { stage_.reset(); }

void MovieRehearsal::run(const std::shared_ptr<const Movie>& movie) {
  const Symbol& main = movie->mainSymbol();
  auto root = classes_.create(main.name);
  root->attachTimeline(movie, &main, &classes_);
  stage_->setRoot(root);

  const double width = movie->header().stageWidth;
  const double height = movie->header().stageHeight;
  // Fractions of the stage where the presses land: corners, edges, centre.
  static constexpr double kTaps[][2] = {{0.5, 0.5}, {0.02, 0.02}, {0.5, 0.9}, {0.9, 0.1}, {0.25, 0.6}, {0.75, 0.75}};
  int tap = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    stage_->tick();
    if (tick % 2 == 1) {
      const auto& at = kTaps[tap++ % std::size(kTaps)];
      tapAt(at[0] * width, at[1] * height);
    }
  }
  if (ads_.interstitialShowing()) ads_.dismissInterstitial();
  stage_->tick();
  stage_->tick();
}

void MovieRehearsal::tapAt(double x, double y) {
  stage_->pointerDown({x, y});
  stage_->pointerUp({x, y});
}

}  // namespace rs::fuzz
