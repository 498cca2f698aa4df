#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/byte_budget_cache.h"
#include "frontends/sdl/sound_decode.h"
#include "platform/sound_mixer.h"

struct Mix_Chunk;

namespace rs {

class Diagnostics;

// The mixer's decoded sounds. A held WAV is decoded at once; a held Ogg
// Opus sound waits its turn to be decoded a slice at a time by
// decodeAhead, in the loop's time between ticks, and one that must start
// before it is whole is finished then. A held sound stays decoded; once its
// last hold has gone it is kept among the recently released, up to a byte
// budget, beyond which the longest released are freed (never one still
// sounding). A file that cannot be read is reported once and then stays
// silent. Needs the audio device open for its whole life.
class SoundStore : public std::enable_shared_from_this<SoundStore> {
 public:
  static constexpr std::size_t kReleasedBudgetBytes = std::size_t{1} << 20;

  explicit SoundStore(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  SoundStore(const SoundStore&) = delete;
  SoundStore& operator=(const SoundStore&) = delete;

  SoundHold hold(const std::string& soundName, const std::filesystem::path& file);
  // The decoded sound, decoding it (or the rest of it) now when it is not
  // yet whole; null when the file cannot be played.
  Mix_Chunk* chunk(const std::string& soundName, const std::filesystem::path& file);
  // Decodes held sounds that wait, in order, until the SDL performance
  // counter reaches `deadline` (at least one slice); true while some wait.
  bool decodeAhead(std::uint64_t deadline);
  bool decodesWaiting() const { return !waiting_.empty(); }

  // Frees the longest released sounds beyond the budget that no longer
  // sound; for after a halt, when released sounds have stopped at once.
  void freeLongestReleased();

  std::size_t size() const { return sounds_.size(); }
  std::size_t bytes() const { return sounds_.bytes(); }
  int decodes() const { return decodes_; }
  // Sounds that chunk() had to decode, whole or the rest, as they started.
  int decodesAsStarted() const { return decodesAsStarted_; }

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    int holds = 0;
    std::string soundName;
    std::unique_ptr<SoundDecode> decoding;  // until the sound is whole
  };
  struct Free {
    void operator()(const Sound& sound) const;
  };
  // Last used: when the last hold went, or when it last started unheld.
  using Sounds = ByteBudgetCache<std::filesystem::path, Sound, Free>;
  class Held;

  Sounds::Slot* find(const std::string& soundName, const std::filesystem::path& file);
  std::optional<Sound> start(const std::string& soundName, const std::filesystem::path& file, std::string& problem);
  // True once the decode has ended, whole (the slot then holds its chunk)
  // or failed (the slot is gone).
  bool decodeUntil(const std::filesystem::path& file, Sounds::Slot& known, std::uint64_t deadline);
  void forget(const std::filesystem::path& file, Sounds::Slot& known);
  void release(const std::filesystem::path& file);

  Diagnostics& diagnostics_;
  Sounds sounds_;
  std::set<std::filesystem::path> unreadable_;
  std::deque<std::filesystem::path> waiting_;  // in the order they were held
  std::uint64_t clock_ = 0;
  int decodes_ = 0;
  int decodesAsStarted_ = 0;
};

}  // namespace rs
