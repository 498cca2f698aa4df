#include "platform/clip.h"

#include <algorithm>
#include <utility>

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

std::shared_ptr<DisplayObject> makeGraphic(const std::shared_ptr<const Movie>& movie, const Symbol& symbol,
                                           std::string_view language);

std::shared_ptr<Button> makeButton(const std::shared_ptr<const Movie>& movie, const Symbol& symbol,
                                   std::string_view language) {
  auto button = std::make_shared<Button>();
  button->setSymbol(movie, &symbol);
  for (const Placement& part : symbol.placements) {
    const Symbol* partSymbol = movie->find(part.symbol);
    if (!partSymbol) continue;
    auto made = makeGraphic(movie, *partSymbol, language);
    if (!made) continue;
    made->setName(part.name);
    made->setPosition({part.x, part.y});
    button->addPart(std::move(made));
  }
  return button;
}

// A text or picture shows its variant for the road's language.
std::shared_ptr<DisplayObject> makeGraphic(const std::shared_ptr<const Movie>& movie, const Symbol& placed,
                                           std::string_view language) {
  const Symbol& symbol = movie->variantFor(placed, language);
  std::shared_ptr<DisplayObject> made;
  switch (symbol.kind) {
    case SymbolKind::Button: return makeButton(movie, symbol, language);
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

int Clip::totalFrames() const { return symbol() ? symbol()->frames : fallbackFrames_; }

void Clip::stop() { playing_ = false; }
void Clip::play() { playing_ = true; }

void Clip::gotoAndStop(int frame) { request({false, frame, false}); }
void Clip::gotoAndPlay(int frame) { request({false, frame, true}); }
void Clip::nextFrame() { request({true}); }

void Clip::request(PlayheadMove move) {
  if (placing_) {
    heldMoves_.push_back(move);
    return;
  }
  apply(move);
}

void Clip::apply(const PlayheadMove& move) {
  if (!move.advance) {
    moveTo(move.frame, move.playing);
  } else if (frame_ >= totalFrames()) {
    playing_ = false;
  } else {
    moveTo(frame_ + 1, false);
  }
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
  if (!symbol()) return false;
  for (const FrameSound& sound : symbol()->sounds) {
    if (sound.frame == frame) return true;
  }
  return false;
}

bool Clip::lacksPlacedInstance() const {
  if (!symbol()) return false;
  std::size_t placed = 0;
  for (const auto& child : children()) {
    if (child->isPlacedChild()) ++placed;
  }
  std::size_t covering = 0;
  for (const Placement& placement : symbol()->placements) {
    if (placement.covers(frame_)) ++covering;
  }
  return placed < covering;
}

// Each frame entered runs its sounds and its action once, whatever the
// instances arriving on it do to this clip: their moves wait for the end of
// this entry.
void Clip::enterFrame() {
  auto keepAlive = weak_from_this().lock();
  std::vector<PlayheadMove> held = placeInstances();
  stopSpannedSoundsOutside(frame_);
  startFrameSounds();
  // After the frame's own sounds have started, so that decoding the next
  // ones never delays them.
  holdSoundsAhead();
  runFrameAction();
  for (const PlayheadMove& move : held) apply(move);
}

std::vector<Clip::PlayheadMove> Clip::placeInstances() {
  placing_ = true;
  try {
    reconcilePlacements();
  } catch (...) {
    // The moves asked for by the instances placed before the failure belong
    // to a frame entry that did not happen.
    placing_ = false;
    heldMoves_.clear();
    throw;
  }
  placing_ = false;
  return std::exchange(heldMoves_, {});
}

void Clip::runFrameAction() {
  auto action = actions_.find(frame_);
  if (action == actions_.end()) return;
  FrameAction run = action->second;
  // An action may take its clip off the stage before it fails; its error is
  // still reported on the stage it ran on.
  Stage* stage = this->stage();
  runGuarded(run, [this, stage](const char* error) { reportError(stage, "frame action", error); });
}

void Clip::reconcilePlacements() {
  if (!symbol()) return;
  // Leave: placed instances whose placement does not cover the new frame.
  std::vector<std::shared_ptr<DisplayObject>> leaving;
  for (const auto& child : children()) {
    if (!child->isPlacedChild()) continue;
    const Placement& placement = symbol()->placements[static_cast<std::size_t>(child->placementIndex())];
    if (!placement.covers(frame_)) leaving.push_back(child);
  }
  detachChildren(leaving);

  // Enter: placements that cover the new frame and have no instance yet.
  const auto& placements = symbol()->placements;
  std::vector<bool> present(placements.size(), false);
  for (const auto& child : children()) {
    if (child->isPlacedChild()) present[static_cast<std::size_t>(child->placementIndex())] = true;
  }
  bool placedAny = false;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (!placements[i].covers(frame_) || present[i]) continue;
    auto made = createPlaced(placements[i], static_cast<int>(i));
    if (!made) continue;
    appendPlacedChild(made, placements[i].depth);
    placedAny = true;
  }
  if (placedAny) orderPlacedChildren();
}

std::shared_ptr<DisplayObject> Clip::createPlaced(const Placement& placement, int index) {
  const Symbol* placed = movie()->find(placement.symbol);
  if (!placed) return nullptr;
  std::shared_ptr<DisplayObject> made;
  if (placed->kind == SymbolKind::Clip) {
    auto clip = registry_ ? registry_->create(placed->name) : std::make_shared<Clip>();
    clip->attachTimeline(movie(), placed, registry_);
    made = clip;
  } else {
    made = makeGraphic(movie(), *placed, placement.language.empty() ? roadLanguage() : placement.language);
  }
  if (!made) return nullptr;
  made->setName(placement.name);
  made->setLanguage(placement.language);
  made->setPosition({placement.x, placement.y});
  made->setPlacementIndex(index);
  return made;
}

void Clip::holdSoundsAhead() {
  if (!symbol() || symbol()->sounds.empty()) return;
  Stage* stage = this->stage();
  if (!stage) return;
  std::vector<std::pair<const Symbol*, SoundHold>> held;
  for (const FrameSound& sound : symbol()->sounds) {
    const Symbol* played = soundSymbol(sound);
    if (!played || !withinSoundReach(sound.frame)) continue;
    auto same = [played](const auto& entry) { return entry.first == played; };
    if (std::any_of(held.begin(), held.end(), same)) continue;
    auto kept = std::find_if(soundHolds_.begin(), soundHolds_.end(), same);
    held.emplace_back(played, kept != soundHolds_.end()
                                  ? kept->second
                                  : stage->platform().sound.hold(played->name, played->resolvedFile));
  }
  // The new holds are taken before the old ones go, so nothing still
  // within reach is let go in between.
  soundHolds_.swap(held);
}

// Frames from the playhead on, round to frame 1 as a playing clip goes.
bool Clip::withinSoundReach(int frame) const {
  int ahead = frame - frame_;
  if (ahead < 0) ahead += totalFrames();
  return ahead <= kSoundReachFrames;
}

const Symbol* Clip::soundSymbol(const FrameSound& sound) const {
  const Symbol* found = movie()->find(sound.sound);
  return found && found->kind == SymbolKind::Sound ? found : nullptr;
}

void Clip::startFrameSounds() {
  if (!symbol() || symbol()->sounds.empty()) return;
  Stage* stage = this->stage();
  if (!stage) return;
  SoundMixer& mixer = stage->platform().sound;
  for (std::size_t i = 0; i < symbol()->sounds.size(); ++i) {
    const FrameSound& sound = symbol()->sounds[i];
    if (sound.frame != frame_) continue;
    const Symbol* played = soundSymbol(sound);
    if (!played) continue;
    if (!sound.hasSpan()) {
      mixer.play(played->name, played->resolvedFile);
      continue;
    }
    // Entering its first frame again restarts it: the earlier copy stops.
    auto earlier =
        std::find_if(spannedVoices_.begin(), spannedVoices_.end(), [i](const SpannedVoice& v) { return v.sound == i; });
    if (earlier != spannedVoices_.end()) {
      mixer.stop(earlier->voice);
      spannedVoices_.erase(earlier);
    }
    SoundMixer::Voice voice = mixer.play(played->name, played->resolvedFile);
    if (voice != SoundMixer::kNoVoice) spannedVoices_.push_back({i, voice});
  }
}

void Clip::stopSpannedSoundsOutside(int frame) {
  if (spannedVoices_.empty() || !symbol()) return;
  Stage* stage = this->stage();
  std::erase_if(spannedVoices_, [&](const SpannedVoice& v) {
    if (symbol()->sounds[v.sound].spans(frame)) return false;
    if (stage) stage->platform().sound.stop(v.voice);
    return true;
  });
}

void Clip::onExitStage() {
  if (Stage* stage = this->stage()) {
    for (const SpannedVoice& v : spannedVoices_) stage->platform().sound.stop(v.voice);
  }
  spannedVoices_.clear();
}

void Clip::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child || child.get() == this || child->contains(*this)) return;
  appendCodeChild(child);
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
  if (!movie()) return nullptr;
  const Symbol* found = movie()->find(className);
  if (!found || found->kind != SymbolKind::Clip) return nullptr;
  auto clip = registry_ ? registry_->create(className) : std::make_shared<Clip>();
  clip->attachTimeline(movie(), found, registry_);
  return clip;
}

Platform& Clip::platform() const {
  Stage* stage = this->stage();
  if (!stage) throw NotOnStage();
  return stage->platform();
}

void Clip::stopAllSounds() const { platform().sound.stopAll(); }

void Clip::attachTimeline(std::shared_ptr<const Movie> movie, const Symbol* symbol, const ClassRegistry* registry) {
  registry_ = registry;
  setSymbol(std::move(movie), symbol);
}

void Clip::reportError(Stage* stage, const char* where, const char* error) const {
  if (stage) {
    stage->platform().diagnostics.report(className() + ": " + where + " of frame " + std::to_string(frame_) +
                                         " ended by an error: " + error);
  }
}

void Clip::bindFrame(int frame, FrameAction action) { actions_[frame] = std::move(action); }

}  // namespace rs
