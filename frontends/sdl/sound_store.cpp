#include "frontends/sdl/sound_store.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/diagnostics.h"
#include "platform/printable_text.h"
#include "frontends/sdl/asset_loader.h"

namespace rs {

namespace {

bool sounding(const Mix_Chunk* chunk) {
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  }
  return false;
}

// SDL_mixer converts a sound to the device's format in a buffer sized for
// the conversion's widest stage and keeps all of it (for the course's
// sounds four times the converted length). The chunk frees its buffer with
// SDL_free, so SDL_realloc may give the rest back.
void trimToConvertedLength(Mix_Chunk* chunk) {
  if (!chunk->allocated || chunk->alen == 0) return;
  if (void* trimmed = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(trimmed);
}

}  // namespace

// One hold: gives its sound back to the store when it goes, unless the
// store has gone first.
class SoundStore::Held {
 public:
  Held(std::weak_ptr<SoundStore> store, std::filesystem::path file)
      : store_(std::move(store)), file_(std::move(file)) {}
  ~Held() {
    if (auto store = store_.lock()) store->release(file_);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  std::weak_ptr<SoundStore> store_;
  std::filesystem::path file_;
};

void SoundStore::Free::operator()(const Sound& sound) const { Mix_FreeChunk(sound.chunk); }

SoundStore::Sounds::Slot* SoundStore::find(const std::string& soundName, const std::filesystem::path& file) {
  auto* known = sounds_.find(file);
  if (known || unreadable_.count(file)) return known;
  ++decodes_;
  std::string problem;
  auto sound = start(soundName, file, problem);
  if (!sound) {
    diagnostics_.report("sound " + printableText(soundName) + ": cannot play " + problem);
    unreadable_.insert(file);
    return nullptr;
  }
  const std::size_t bytes = sound->chunk ? sound->chunk->alen : 0;
  if (sound->decoding) waiting_.push_back(file);
  return &sounds_.add(file, std::move(*sound), bytes, ++clock_);
}

std::optional<SoundStore::Sound> SoundStore::start(const std::string& soundName, const std::filesystem::path& file,
                                                   std::string& problem) {
  auto bytes = readSoundFile(file, problem);
  if (!bytes) return std::nullopt;
  Sound sound;
  sound.soundName = soundName;
  if (bytes->compare(0, 4, "OggS") == 0) {
    sound.decoding = SoundDecode::open(std::move(*bytes), problem);
    if (!sound.decoding) problem = printableText(file.string(), kMaxEchoedPath) + ": " + problem;
    return sound.decoding ? std::optional<Sound>(std::move(sound)) : std::nullopt;
  }
  sound.chunk = decodeWavChunk(*bytes, file, problem);
  if (!sound.chunk) return std::nullopt;
  trimToConvertedLength(sound.chunk);
  return sound;
}

bool SoundStore::decodeUntil(const std::filesystem::path& file, Sounds::Slot& known, std::uint64_t deadline) {
  Sound& sound = known.value;
  if (!sound.decoding->decodeUntil(deadline)) return false;
  sound.chunk = sound.decoding->takeChunk();
  if (!sound.chunk) {
    diagnostics_.report("sound " + printableText(sound.soundName) + ": cannot play " +
                        printableText(file.string(), kMaxEchoedPath) + ": " + sound.decoding->problem());
    unreadable_.insert(file);
    forget(file, known);
    return true;
  }
  sounds_.setBytes(known, sound.chunk->alen);
  sound.decoding.reset();
  waiting_.erase(std::find(waiting_.begin(), waiting_.end(), file));
  return true;
}

bool SoundStore::decodeAhead(std::uint64_t deadline) {
  while (!waiting_.empty()) {
    const std::filesystem::path file = waiting_.front();
    if (!decodeUntil(file, *sounds_.find(file), deadline)) break;
    if (SDL_GetPerformanceCounter() >= deadline) break;
  }
  return !waiting_.empty();
}

// Drops a sound, a decode that was not yet whole with it.
void SoundStore::forget(const std::filesystem::path& file, Sounds::Slot& known) {
  if (known.value.decoding) waiting_.erase(std::find(waiting_.begin(), waiting_.end(), file));
  sounds_.erase(file);
}

SoundHold SoundStore::hold(const std::string& soundName, const std::filesystem::path& file) {
  auto* known = find(soundName, file);
  if (!known) return {};
  ++known->value.holds;
  return std::make_shared<Held>(weak_from_this(), file);
}

Mix_Chunk* SoundStore::chunk(const std::string& soundName, const std::filesystem::path& file) {
  const int decodesBefore = decodes_;
  auto* known = find(soundName, file);
  if (!known) return nullptr;
  if (decodes_ > decodesBefore || known->value.decoding) ++decodesAsStarted_;
  if (known->value.decoding) {
    decodeUntil(file, *known, ~std::uint64_t{0});
    known = sounds_.find(file);
    if (!known) return nullptr;
  }
  Mix_Chunk* chunk = known->value.chunk;
  if (known->value.holds == 0) {
    known->lastUsed = ++clock_;
    freeLongestReleased();
  }
  return chunk;
}

// A sound not yet whole when its last hold goes is not needed: its decode
// stops there.
void SoundStore::release(const std::filesystem::path& file) {
  auto* known = sounds_.find(file);
  if (!known || --known->value.holds > 0) return;
  if (known->value.decoding) return forget(file, *known);
  known->lastUsed = ++clock_;
  freeLongestReleased();
}

// The newest released stays whatever its size: it may be about to play.
void SoundStore::freeLongestReleased() {
  sounds_.keepUnusedWithin(
      kReleasedBudgetBytes, [](const Sounds::Slot& slot) { return slot.value.holds == 0 && !slot.value.decoding; },
      [](const Sounds::Slot& slot) { return !sounding(slot.value.chunk); }, true);
}

}  // namespace rs
