#include "platform/loader.h"

#include "platform/class_registry.h"
#include "platform/clip.h"
#include "platform/diagnostics.h"
#include "platform/event_queue.h"
#include "platform/movie.h"
#include "platform/movie_reader.h"
#include "platform/stage.h"

namespace rs {

void Loader::load(std::string relativeName) {
  unload();
  requested_ = std::move(relativeName);
  pending_ = true;
  started_ = false;
  if (isOnStage()) startLoading();
}

void Loader::onEnterStage() {
  if (pending_ && !started_) startLoading();
}

void Loader::onExitStage() {
  if (!started_) return;
  ++generation_;
  started_ = false;
}

void Loader::startLoading() {
  started_ = true;
  std::uint64_t generation = generation_;
  std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
  stage()->events().postAfterTicks(1, [weakSelf, generation] {
    if (auto self = weakSelf.lock()) static_cast<Loader&>(*self).complete(generation);
  });
}

void Loader::complete(std::uint64_t generation) {
  if (generation != generation_ || !pending_) return;  // unloaded meanwhile
  pending_ = false;
  Stage* stage = this->stage();
  if (!stage) return;
  Platform& platform = stage->platform();
  std::shared_ptr<const Movie> movie;
  try {
    movie = platform.movies.read(requested_, platform.classes);
  } catch (const MovieError& error) {
    platform.diagnostics.report(error.what());
    return;
  }
  const Symbol& main = movie->mainSymbol();
  auto clip = platform.classes.create(main.name);
  clip->attachTimeline(movie, &main, &platform.classes);
  appendCodeChild(clip);
}

void Loader::unload() {
  ++generation_;
  pending_ = false;
  started_ = false;
  std::vector<std::shared_ptr<DisplayObject>> kids = children();
  if (kids.empty()) return;
  for (const auto& child : kids) detachChild(*child);
  // No sound outlives the movie that started it. A voice does not tell
  // which movie started it, and a tap of the movie may still ring after
  // its clip has gone, so every sound stops.
  if (Stage* on = stage()) on->platform().sound.stopAll();
}

Clip* Loader::content() const {
  for (const auto& child : children()) {
    if (child->kind() == DisplayKind::Clip) return static_cast<Clip*>(child.get());
  }
  return nullptr;
}

}  // namespace rs
