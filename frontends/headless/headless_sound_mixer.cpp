#include "frontends/headless/headless_sound_mixer.h"

namespace rs {

SoundMixer::Voice HeadlessSoundMixer::play(const std::string& soundName, const std::filesystem::path&) {
  unstopped_.emplace(++lastVoice_, soundName);
  if (unstopped_.size() > kKeptVoices) {
    unstopped_.erase(unstopped_.begin());
    ++droppedVoices_;
  }
  return lastVoice_;
}

void HeadlessSoundMixer::stop(Voice voice) { unstopped_.erase(voice); }

void HeadlessSoundMixer::stopAll() { unstopped_.clear(); }

std::vector<std::string> HeadlessSoundMixer::unstopped() const {
  std::vector<std::string> names;
  for (const auto& [voice, name] : unstopped_) names.push_back(name);
  return names;
}

}  // namespace rs
