#include "frontends/sdl/sound_store.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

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

SoundStore::~SoundStore() {
  for (auto& [file, entry] : entries_) Mix_FreeChunk(entry.chunk);
}

SoundStore::Entries::iterator SoundStore::find(const std::string& soundName, const std::filesystem::path& file) {
  auto known = entries_.find(file);
  if (known != entries_.end() || unreadable_.count(file)) return known;
  ++decodes_;
  std::string problem;
  Mix_Chunk* chunk = loadSoundChunk(file, problem);
  if (!chunk) {
    diagnostics_.report("sound " + printableText(soundName) + ": cannot play " + problem);
    unreadable_.insert(file);
    return entries_.end();
  }
  trimToConvertedLength(chunk);
  bytes_ += chunk->alen;
  return entries_.emplace(file, Entry{chunk, chunk->alen, 0, ++clock_}).first;
}

SoundHold SoundStore::hold(const std::string& soundName, const std::filesystem::path& file) {
  auto known = find(soundName, file);
  if (known == entries_.end()) return {};
  ++known->second.holds;
  return std::make_shared<Held>(weak_from_this(), file);
}

Mix_Chunk* SoundStore::chunk(const std::string& soundName, const std::filesystem::path& file) {
  auto known = find(soundName, file);
  if (known == entries_.end()) return nullptr;
  Mix_Chunk* chunk = known->second.chunk;
  if (known->second.holds == 0) {
    known->second.released = ++clock_;
    freeLongestReleased();
  }
  return chunk;
}

void SoundStore::release(const std::filesystem::path& file) {
  auto known = entries_.find(file);
  if (known == entries_.end() || --known->second.holds > 0) return;
  known->second.released = ++clock_;
  freeLongestReleased();
}

void SoundStore::freeLongestReleased() {
  std::vector<Entries::iterator> released;
  std::size_t releasedBytes = 0;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second.holds > 0) continue;
    released.push_back(it);
    releasedBytes += it->second.bytes;
  }
  if (releasedBytes <= kReleasedBudgetBytes) return;
  std::sort(released.begin(), released.end(), [](auto a, auto b) { return a->second.released < b->second.released; });
  // The newest stays whatever its size: it may be about to play.
  released.pop_back();
  for (auto it : released) {
    if (releasedBytes <= kReleasedBudgetBytes) break;
    if (sounding(it->second.chunk)) continue;
    releasedBytes -= it->second.bytes;
    bytes_ -= it->second.bytes;
    Mix_FreeChunk(it->second.chunk);
    entries_.erase(it);
  }
}

}  // namespace rs
