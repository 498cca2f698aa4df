#include "platform/clip.h"

#include "platform/button.h"
#include "platform/class_registry.h"
#include "platform/diagnostics.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/sound_mixer.h"
#include "platform/stage.h"
#include "platform/text_field.h"

namespace rs {

namespace {

std::shared_ptr<DisplayObject> makeGraphic(const std::shared_ptr<const Movie>& movie,
                                           const Symbol& symbol, const ClassRegistry* registry);

std::shared_ptr<Button> makeButton(const std::shared_ptr<const Movie>& movie, const Symbol& symbol,
                                   const ClassRegistry* registry) {
  auto button = std::make_shared<Button>();
  button->setSymbol(movie, &symbol);
  for (const Placement& part : symbol.placements) {
    const Symbol* partSymbol = movie->find(part.symbol);
    if (!partSymbol) continue;
    auto made = makeGraphic(movie, *partSymbol, registry);
    if (!made) continue;
    made->setName(part.name);
    made->setPosition({part.x, part.y});
    button->addPart(std::move(made));
  }
  return button;
}

std::shared_ptr<DisplayObject> makeGraphic(const std::shared_ptr<const Movie>& movie,
                                           const Symbol& symbol, const ClassRegistry* registry) {
  std::shared_ptr<DisplayObject> made;
  switch (symbol.kind) {
    case SymbolKind::Button: return makeButton(movie, symbol, registry);
    case SymbolKind::Text: {
      auto text = std::make_shared<TextField>();
      text->setSymbol(movie, &symbol);
      text->setText(symbol.text);
      return text;
    }
    case SymbolKind::Picture: made = std::make_shared<Picture>(); break;
    case SymbolKind::Shape: made = std::make_shared<Shape>(); break;
    case SymbolKind::Clip:
    case SymbolKind::Sound: return nullptr;
  }
  made->setSymbol(movie, &symbol);
  return made;
}

}  // namespace

Clip::Clip() : DisplayObject(DisplayKind::Clip) {}
Clip::~Clip() = default;

int Clip::totalFrames() const { return timeline_ ? timeline_->frames : fallbackFrames_; }

void Clip::stop() { playing_ = false; }
void Clip::play() { playing_ = true; }

void Clip::gotoAndStop(int frame) { moveTo(frame, false); }
void Clip::gotoAndPlay(int frame) { moveTo(frame, true); }

void Clip::nextFrame() {
  if (frame_ >= totalFrames()) {
    playing_ = false;
    return;
  }
  moveTo(frame_ + 1, false);
}

void Clip::moveTo(int frame, bool playing) {
  if (frame < 1) frame = 1;
  if (frame > totalFrames()) frame = totalFrames();
  frame_ = frame;
  playing_ = playing;
  enterFrame();
}

void Clip::start() {
  if (started_) return;
  started_ = true;
  frame_ = 1;
  playing_ = true;
  enterFrame();
}

void Clip::advanceOnTick() {
  if (freshSinceTick_) {
    freshSinceTick_ = false;
    return;
  }
  if (!playing_ || !started_) return;
  moveTo(frame_ >= totalFrames() ? 1 : frame_ + 1, true);
}

bool Clip::tickCanChange() const {
  if (freshSinceTick_) return true;
  if (!playing_ || !started_) return false;
  return totalFrames() > 1 || hasFrameAction(frame_) || hasFrameSounds(frame_) || lacksPlacedInstance();
}

bool Clip::hasFrameSounds(int frame) const {
  if (!timeline_) return false;
  for (const FrameSound& sound : timeline_->sounds) {
    if (sound.frame == frame) return true;
  }
  return false;
}

bool Clip::lacksPlacedInstance() const {
  if (!timeline_) return false;
  std::size_t placed = 0;
  for (const auto& child : children()) {
    if (child->isPlacedChild()) ++placed;
  }
  std::size_t covering = 0;
  for (const Placement& placement : timeline_->placements) {
    if (placement.covers(frame_)) ++covering;
  }
  return placed < covering;
}

void Clip::enterFrame() {
  auto keepAlive = weak_from_this().lock();
  reconcilePlacements();
  startFrameSounds();
  auto action = actions_.find(frame_);
  if (action != actions_.end()) {
    FrameAction run = action->second;
    runGuarded(run, [this](const char* error) { reportError("frame action", error); });
  }
}

void Clip::reconcilePlacements() {
  if (!timeline_) return;
  // Leave: placed instances whose placement does not cover the new frame.
  std::vector<std::shared_ptr<DisplayObject>> leaving;
  for (const auto& child : children()) {
    if (!child->isPlacedChild()) continue;
    const Placement& placement = timeline_->placements[static_cast<std::size_t>(child->placementIndex())];
    if (!placement.covers(frame_)) leaving.push_back(child);
  }
  for (const auto& child : leaving) detachChild(*child);

  // Enter: placements that cover the new frame and have no instance yet.
  const auto& placements = timeline_->placements;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (!placements[i].covers(frame_)) continue;
    bool present = false;
    for (const auto& child : children()) {
      if (child->isPlacedChild() && child->placementIndex() == static_cast<int>(i)) {
        present = true;
        break;
      }
    }
    if (present) continue;
    auto made = createPlaced(placements[i], static_cast<int>(i));
    if (!made) continue;
    insertPlacedChild(made, placements[i].depth);
    if (made->kind() == DisplayKind::Clip) static_cast<Clip&>(*made).start();
  }
}

std::shared_ptr<DisplayObject> Clip::createPlaced(const Placement& placement, int index) {
  const Symbol* symbol = timelineMovie_->find(placement.symbol);
  if (!symbol) return nullptr;
  std::shared_ptr<DisplayObject> made;
  if (symbol->kind == SymbolKind::Clip) {
    auto clip = registry_ ? registry_->create(symbol->name) : std::make_shared<Clip>();
    clip->attachTimeline(timelineMovie_, symbol, registry_);
    made = clip;
  } else {
    made = makeGraphic(timelineMovie_, *symbol, registry_);
  }
  if (!made) return nullptr;
  made->setName(placement.name);
  made->setPosition({placement.x, placement.y});
  made->setPlacementIndex(index);
  return made;
}

void Clip::startFrameSounds() {
  if (!timeline_ || timeline_->sounds.empty()) return;
  Stage* stage = this->stage();
  if (!stage) return;
  for (const FrameSound& sound : timeline_->sounds) {
    if (sound.frame != frame_) continue;
    const Symbol* symbol = timelineMovie_->find(sound.sound);
    if (symbol && symbol->kind == SymbolKind::Sound) {
      stage->platform().sound.play(symbol->name, symbol->resolvedFile);
    }
  }
}

void Clip::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child || child.get() == this || child->contains(*this)) return;
  appendCodeChild(child);
  child->onAttached();
}

void Clip::removeChild(DisplayObject& child) {
  auto keepAlive = child.weak_from_this().lock();
  detachChild(child);
}

DisplayObject* Clip::findInstance(std::string_view name) const {
  for (const auto& child : children()) {
    if (child->isPlacedChild() && child->name() == name) return child.get();
  }
  return nullptr;
}

DisplayObject& Clip::instance(std::string_view name) const {
  DisplayObject* found = findInstance(name);
  if (!found) throw MissingInstance(std::string(name));
  return *found;
}

std::shared_ptr<Clip> Clip::construct(std::string_view className) const {
  if (!timelineMovie_) return nullptr;
  const Symbol* symbol = timelineMovie_->find(className);
  if (!symbol || symbol->kind != SymbolKind::Clip) return nullptr;
  auto clip = registry_ ? registry_->create(className) : std::make_shared<Clip>();
  clip->attachTimeline(timelineMovie_, symbol, registry_);
  return clip;
}

Platform& Clip::platform() const {
  Stage* stage = this->stage();
  if (!stage) throw NotOnStage();
  return stage->platform();
}

void Clip::stopAllSounds() const { platform().sound.stopAll(); }

void Clip::attachTimeline(std::shared_ptr<const Movie> movie, const Symbol* symbol,
                          const ClassRegistry* registry) {
  timelineMovie_ = movie;
  timeline_ = symbol;
  registry_ = registry;
  setSymbol(std::move(movie), symbol);
}

void Clip::reportError(const char* where, const char* error) const {
  if (Stage* stage = this->stage()) {
    stage->platform().diagnostics.report(className() + ": " + where + " of frame " +
                                         std::to_string(frame_) + " ended by an error: " + error);
  }
}

void Clip::bindFrame(int frame, FrameAction action) { actions_[frame] = std::move(action); }

}  // namespace rs
