#pragma once

#include <filesystem>
#include <string>

namespace rs {

// Plays the sounds that content places on frames.
class SoundMixer {
 public:
  virtual ~SoundMixer() = default;
  // `file` is an asset of a movie already checked to lie inside its folder.
  virtual void play(const std::string& soundName, const std::filesystem::path& file) = 0;
  // Halts every playing sound at once.
  virtual void stopAll() = 0;
};

}  // namespace rs
