#pragma once

#include "frontends/sdl/sdl_sound_mixer.h"

namespace rs::test {

// The desktop's mixer, noting each sound that had to be decoded at the
// moment it started instead of ahead of its frame.
class WatchedMixer : public SoundMixer {
 public:
  explicit WatchedMixer(SdlSoundMixer& inner) : inner_(inner) {}

  Voice play(const std::string& soundName, const std::filesystem::path& file) override;
  void stop(Voice voice) override { inner_.stop(voice); }
  SoundHold hold(const std::string& soundName, const std::filesystem::path& file) override {
    return inner_.hold(soundName, file);
  }
  void stopAll() override { inner_.stopAll(); }

  int plays() const { return plays_; }
  int decodedAsTheyStarted() const { return decodedAsTheyStarted_; }

 private:
  SdlSoundMixer& inner_;
  int plays_ = 0;
  int decodedAsTheyStarted_ = 0;
};

}  // namespace rs::test
