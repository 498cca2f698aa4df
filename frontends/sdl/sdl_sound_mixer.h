#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/sdl/sound_store.h"
#include "platform/sound_mixer.h"

namespace rs {

class Diagnostics;

// Plays frame sounds through SDL2_mixer with a buffer small enough for
// rhythm work. Sounds are decoded when held, ahead of the frames that play
// them (Ogg Opus a slice at a time in decodeAhead; not held, when they
// first play), and kept while held (see SoundStore).
class SdlSoundMixer : public SoundMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 512;
  static constexpr int kChannels = 32;

  explicit SdlSoundMixer(Diagnostics& diagnostics);
  ~SdlSoundMixer() override;
  SdlSoundMixer(const SdlSoundMixer&) = delete;
  SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

  Voice play(const std::string& soundName, const std::filesystem::path& file) override;
  void stop(Voice voice) override;
  SoundHold hold(const std::string& soundName, const std::filesystem::path& file) override;
  void stopAll() override;
  // Decodes held sounds until the SDL performance counter reaches
  // `deadline`; true while some still wait.
  bool decodeAhead(std::uint64_t deadline);
  bool decodesWaiting() const { return open_ && store_->decodesWaiting(); }

  bool isOpen() const { return open_; }
  // What the device granted.
  int sampleRate() const { return sampleRate_; }
  int bufferFrames() const { return bufferFrames_; }
  double bufferMillis() const;
  // Null while the device is closed.
  const SoundStore* store() const { return store_.get(); }

 private:
  Diagnostics& diagnostics_;
  bool open_ = false;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
  std::shared_ptr<SoundStore> store_;
  // The voice each channel was last given; a channel reused by a later
  // sound has a new one, so stopping an ended voice halts nothing.
  std::vector<Voice> channelVoices_;
  Voice lastVoice_ = kNoVoice;
};

}  // namespace rs
