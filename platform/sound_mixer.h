#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rs {

// Keeps one sound decoded and ready to start at once for as long as any
// copy of it lives. Empty where there is nothing to keep.
using SoundHold = std::shared_ptr<const void>;

// Plays the sounds that content places on frames.
class SoundMixer {
 public:
  virtual ~SoundMixer() = default;
  // `file` is an asset of a movie already checked to lie inside its folder.
  virtual void play(const std::string& soundName, const std::filesystem::path& file) = 0;
  // Decodes the sound now, ahead of the frames that play it, and keeps it
  // until the hold goes.
  virtual SoundHold hold(const std::string& soundName, const std::filesystem::path& file) = 0;
  // Halts every playing sound at once.
  virtual void stopAll() = 0;
};

}  // namespace rs
