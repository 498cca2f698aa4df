#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sound_mixer.h"

struct Mix_Chunk;

namespace rs {

class Diagnostics;

// Plays frame sounds through SDL2_mixer with a buffer small enough for
// rhythm work. Each file is decoded once and kept; a file that cannot be
// read is reported once and then stays silent.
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
  void stopAll() override;

  bool isOpen() const { return open_; }
  // What the device granted.
  int sampleRate() const { return sampleRate_; }
  int bufferFrames() const { return bufferFrames_; }
  double bufferMillis() const;

 private:
  Mix_Chunk* chunkFor(const std::string& soundName, const std::filesystem::path& file);

  Diagnostics& diagnostics_;
  bool open_ = false;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
  std::map<std::filesystem::path, Mix_Chunk*> chunks_;  // null: could not be read
  // The voice each channel was last given; a channel reused by a later
  // sound has a new one, so stopping an ended voice halts nothing.
  std::vector<Voice> channelVoices_;
  Voice lastVoice_ = kNoVoice;
};

}  // namespace rs
