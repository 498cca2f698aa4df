#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sound_mixer.h"

namespace rs {

// Plays nothing; keeps what would have sounded, and which voices were
// started and have not been stopped since (a headless voice never ends by
// itself).
class HeadlessSoundMixer : public SoundMixer {
 public:
  Voice play(const std::string& soundName, const std::filesystem::path& file) override;
  void stop(Voice voice) override;
  // Nothing is decoded without a sound device.
  SoundHold hold(const std::string&, const std::filesystem::path&) override { return {}; }
  void stopAll() override;
  // The names of the voices not stopped, oldest first: at most
  // kKeptVoices, the newest; the older ones are counted as dropped.
  std::vector<std::string> unstopped() const;
  std::size_t droppedVoices() const { return droppedVoices_; }
  static constexpr std::size_t kKeptVoices = 10000;

 private:
  std::map<Voice, std::string> unstopped_;
  Voice lastVoice_ = kNoVoice;
  std::size_t droppedVoices_ = 0;
};

}  // namespace rs
