#pragma once

#include <string>
#include <vector>

#include "platform/sound_mixer.h"

namespace rs {

// Plays nothing; keeps what would have sounded.
class HeadlessSoundMixer : public SoundMixer {
 public:
  void play(const std::string& soundName, const std::filesystem::path& file) override;
  // Nothing is decoded without a sound device.
  SoundHold hold(const std::string&, const std::filesystem::path&) override { return {}; }
  void stopAll() override;
  const std::vector<std::string>& played() const { return played_; }
  int stopAllCount() const { return stopAllCount_; }

 private:
  std::vector<std::string> played_;
  int stopAllCount_ = 0;
};

}  // namespace rs
