#include "platform/headless/headless_sound_mixer.h"

namespace rs {

void HeadlessSoundMixer::play(const std::string& soundName, const std::filesystem::path&) {
  played_.push_back(soundName);
}

void HeadlessSoundMixer::stopAll() { ++stopAllCount_; }

}  // namespace rs
