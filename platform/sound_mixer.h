#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace rs {

// Keeps one sound decoded, or being decoded ahead, for as long as any copy
// of it lives. Empty where there is nothing to keep.
using SoundHold = std::shared_ptr<const void>;

// Plays the sounds that content places on frames.
class SoundMixer {
 public:
  // One playing copy of a sound; 0 is no voice.
  using Voice = std::uint64_t;
  static constexpr Voice kNoVoice = 0;

  virtual ~SoundMixer() = default;
  // Starts the sound; `file` is an asset of a movie already checked to lie
  // inside its folder. Returns the voice that plays it, or kNoVoice when it
  // does not sound.
  virtual Voice play(const std::string& soundName, const std::filesystem::path& file) = 0;
  // Halts that voice if it still plays; a voice that ended does nothing.
  virtual void stop(Voice voice) = 0;
  // Has the sound decoded ahead of the frames that play it (at once, or a
  // slice at a time while the loop waits for its next tick) and keeps it
  // until the hold goes.
  virtual SoundHold hold(const std::string& soundName, const std::filesystem::path& file) = 0;
  // Halts every playing sound at once.
  virtual void stopAll() = 0;
};

}  // namespace rs
