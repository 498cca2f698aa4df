/*
 * Opens the audio device in the constructor and plays sounds decoded by the shared store on a
 * fixed set of mixer channels. If the device does not open, open_ stays false and playing,
 * stopping, holding and decoding do nothing or return an empty result. Each played sound gets a
 * new voice number, recorded under its channel, which is how stop() finds it again.
 */
#include "frontends/sdl/sdl_sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/diagnostics.h"

namespace rs {

SdlSoundMixer::SdlSoundMixer(Diagnostics& diagnostics) : diagnostics_(diagnostics) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    diagnostics_.report(std::string("no sound: the audio system did not start: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    diagnostics_.report(std::string("no sound: the audio device did not open: ") + Mix_GetError());
    // The destructor does nothing while open_ is false, so the audio subsystem is given back here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  channelVoices_.assign(kChannels, kNoVoice);
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&sampleRate_, &format, &channels);
  // SDL_mixer does not report the granted buffer; on the drivers used here
  // it equals the request.
  bufferFrames_ = kBufferFrames;
  store_ = std::make_shared<SoundStore>(diagnostics_);
}

SdlSoundMixer::~SdlSoundMixer() {
  if (!open_) return;
  // The order matters: channels are halted so that none still reads a chunk, then the store is let
  // go while the mixer is still open, and the device closes last.
  Mix_HaltChannel(-1);
  store_.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// With 512 frames at 44100 Hz this gives about 11.6 ms; a closed device has rate 0 and gives 0.
double SdlSoundMixer::bufferMillis() const { return sampleRate_ > 0 ? 1000.0 * bufferFrames_ / sampleRate_ : 0; }

SoundMixer::Voice SdlSoundMixer::play(const std::string& soundName, const std::filesystem::path& file) {
  if (!open_) return kNoVoice;
  Mix_Chunk* chunk = store_->chunk(soundName, file);
  if (!chunk) return kNoVoice;
  // With every channel busy the sound is dropped, as a full mixer would.
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 || static_cast<std::size_t>(channel) >= channelVoices_.size()) return kNoVoice;
  channelVoices_[static_cast<std::size_t>(channel)] = ++lastVoice_;
  return lastVoice_;
}

void SdlSoundMixer::stop(Voice voice) {
  if (!open_ || voice == kNoVoice) return;
  for (std::size_t channel = 0; channel < channelVoices_.size(); ++channel) {
    if (channelVoices_[channel] != voice) continue;
    // Forgetting the voice makes a second stop() of it match no channel.
    channelVoices_[channel] = kNoVoice;
    if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
  }
}

SoundHold SdlSoundMixer::hold(const std::string& soundName, const std::filesystem::path& file) {
  return open_ ? store_->hold(soundName, file) : SoundHold{};
}

void SdlSoundMixer::stopAll() {
  if (!open_) return;
  // Halted first, so no channel is playing a sound when the store frees some.
  Mix_HaltChannel(-1);
  store_->freeLongestReleased();
}

bool SdlSoundMixer::decodeAhead(std::uint64_t deadline) { return open_ && store_->decodeAhead(deadline); }

}  // namespace rs
