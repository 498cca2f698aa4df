#include "tests/window/watched_mixer.h"

namespace rs::test {

SoundMixer::Voice WatchedMixer::play(const std::string& soundName, const std::filesystem::path& file) {
  const int decodes = inner_.store() ? inner_.store()->decodesAsStarted() : 0;
  const Voice voice = inner_.play(soundName, file);
  ++plays_;
  if (inner_.store() && inner_.store()->decodesAsStarted() > decodes) ++decodedAsTheyStarted_;
  return voice;
}

}  // namespace rs::test
