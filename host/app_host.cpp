#include "host/app_host.h"

#include "platform/class_registry.h"
#include "platform/clip.h"
#include "platform/movie.h"

namespace rs {

namespace {

const ClassRegistry& registryOf(const AppSetup& setup) {
  static const ClassRegistry empty;
  return setup.classes ? *setup.classes : empty;
}

}  // namespace

AppHost::AppHost(const AppSetup& setup, SoundMixer& sound, Browser& browser, DebugLog& log, Diagnostics& diagnostics)
    : AppHost(setup, sound, browser, log, diagnostics, nullptr) {}

AppHost::AppHost(const AppSetup& setup, SoundMixer& sound, Browser& browser, DebugLog& log, Diagnostics& diagnostics,
                 AdWrapper wrapAds)
    : setup_(setup),
      diagnostics_(diagnostics),
      ads_(events_, setup.ads),
      adsFront_(wrapAds ? wrapAds(ads_) : nullptr),
      movies_(setup.appFolder) {
  AdService& ads = adsFront_ ? *adsFront_ : static_cast<AdService&>(ads_);
  stage_ =
      std::make_unique<Stage>(Platform{sound, ads, browser, log, movies_, diagnostics, registryOf(setup_), events_});
}

AppHost::~AppHost() { stage_.reset(); }

bool AppHost::start() {
  const ClassRegistry& classes = registryOf(setup_);
  std::shared_ptr<const Movie> movie;
  try {
    movie = movies_.read(setup_.launcherMovie, classes);
  } catch (const MovieError& error) {
    diagnostics_.report(error.what());
    return false;
  }
  frameRate_ = movie->header().frameRate;
  stageWidth_ = movie->header().stageWidth;
  stageHeight_ = movie->header().stageHeight;
  const Symbol& main = movie->mainSymbol();
  auto root = classes.create(main.name);
  root->attachTimeline(movie, &main, &classes);
  stage_->setRoot(std::move(root));
  return true;
}

}  // namespace rs
