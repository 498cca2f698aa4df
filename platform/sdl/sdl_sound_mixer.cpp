#include "platform/sdl/sdl_sound_mixer.h"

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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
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
  Mix_HaltChannel(-1);
  store_.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlSoundMixer::bufferMillis() const {
  return sampleRate_ > 0 ? 1000.0 * bufferFrames_ / sampleRate_ : 0;
}

void SdlSoundMixer::play(const std::string& soundName, const std::filesystem::path& file) {
  if (!open_) return;
  Mix_Chunk* chunk = store_->chunk(soundName, file);
  if (!chunk) return;
  // With every channel busy the sound is dropped, as a full mixer would.
  Mix_PlayChannel(-1, chunk, 0);
}

SoundHold SdlSoundMixer::hold(const std::string& soundName, const std::filesystem::path& file) {
  return open_ ? store_->hold(soundName, file) : SoundHold{};
}

void SdlSoundMixer::stopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  store_->freeLongestReleased();
}

}  // namespace rs
