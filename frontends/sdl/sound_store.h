#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/sound_mixer.h"

struct Mix_Chunk;

namespace rs {

class Diagnostics;

// The mixer's decoded sounds. A held sound stays decoded; once its last
// hold has gone it is kept among the recently released, up to a byte
// budget, beyond which the longest released are freed (never one still
// sounding). A file that cannot be read is reported once and then stays
// silent. Needs the audio device open for its whole life.
class SoundStore : public std::enable_shared_from_this<SoundStore> {
 public:
  static constexpr std::size_t kReleasedBudgetBytes = std::size_t{1} << 20;

  explicit SoundStore(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
  ~SoundStore();
  SoundStore(const SoundStore&) = delete;
  SoundStore& operator=(const SoundStore&) = delete;

  SoundHold hold(const std::string& soundName, const std::filesystem::path& file);
  // The decoded sound, decoding it now when it is not held; null when the
  // file cannot be played.
  Mix_Chunk* chunk(const std::string& soundName, const std::filesystem::path& file);

  // Frees the longest released sounds beyond the budget that no longer
  // sound; for after a halt, when released sounds have stopped at once.
  void freeLongestReleased();

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  int decodes() const { return decodes_; }

 private:
  struct Entry {
    Mix_Chunk* chunk = nullptr;
    std::size_t bytes = 0;
    int holds = 0;
    std::uint64_t released = 0;  // when the last hold went; later is larger
  };
  class Held;
  using Entries = std::map<std::filesystem::path, Entry>;

  Entries::iterator find(const std::string& soundName, const std::filesystem::path& file);
  void release(const std::filesystem::path& file);

  Diagnostics& diagnostics_;
  Entries entries_;
  std::set<std::filesystem::path> unreadable_;
  std::size_t bytes_ = 0;
  std::uint64_t clock_ = 0;
  int decodes_ = 0;
};

}  // namespace rs
