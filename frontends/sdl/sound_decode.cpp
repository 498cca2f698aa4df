/*
 * Decodes an Ogg Opus sound held in memory into the device's own sample format, a slice at a time.
 * open() prepares the reader, a converting audio stream and an output buffer; decodeUntil() is
 * then called until it returns true, and takeChunk() hands the samples over as a mixer chunk. The
 * end of the sound sets whole_, a failure sets problem_, and either one stops the decoding.
 */
#include "frontends/sdl/sound_decode.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <opus/opusfile.h>

#include <algorithm>

#include "platform/sound_header.h"

namespace rs {

namespace {

// libopusfile decodes at 48 kHz; stereo, as the device plays.
constexpr int kOpusRate = 48000;
constexpr int kOpusChannels = 2;
// One call decodes at most one packet, of at most 120 ms.
constexpr int kPacketFrames = kOpusRate * 120 / 1000;

std::uint64_t now() { return SDL_GetPerformanceCounter(); }

}  // namespace

SoundDecode::SoundDecode(std::string bytes, int bytesPerFrame)
    : bytes_(std::move(bytes)), bytesPerFrame_(bytesPerFrame) {}

std::unique_ptr<SoundDecode> SoundDecode::open(std::string bytes, std::string& problem) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    problem = "the sound device is not open";
    return nullptr;
  }
  // Built before the reader opens, because opusfile keeps reading from the memory it is given, so
  // that must be the object's own bytes. On the early returns below the destructor frees whatever
  // exists by then.
  std::unique_ptr<SoundDecode> decode(new SoundDecode(std::move(bytes), channels * SDL_AUDIO_BITSIZE(format) / 8));
  int error = 0;
  decode->file_ = op_open_memory(reinterpret_cast<const unsigned char*>(decode->bytes_.data()),
                                 decode->bytes_.size(), &error);
  if (!decode->file_) {
    problem = "not an Ogg Opus sound that can be decoded (" + std::to_string(error) + ")";
    return nullptr;
  }
  decode->stream_ = SDL_NewAudioStream(AUDIO_S16SYS, kOpusChannels, kOpusRate, format,
                                       static_cast<Uint8>(channels), rate);
  if (!decode->stream_) {
    problem = std::string("cannot convert it for the device: ") + SDL_GetError();
    return nullptr;
  }
  // An unknown length comes back negative and counts as 0, which leaves just the 4096 spare bytes.
  // One second at 44100 Hz with 4-byte frames asks for 176400 + 4096 = 180496 bytes. This is only
  // a first size; drain() enlarges it when needed.
  const ogg_int64_t frames = std::max<ogg_int64_t>(op_pcm_total(decode->file_, -1), 0);
  decode->capacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(rate) / kOpusRate * decode->bytesPerFrame_ + 4096,
      kMaxDecodedSoundBytes));
  decode->decoded_ = static_cast<unsigned char*>(SDL_malloc(decode->capacity_));
  if (!decode->decoded_) {
    problem = "out of memory";
    return nullptr;
  }
  return decode;
}

SoundDecode::~SoundDecode() {
  if (file_) op_free(file_);
  if (stream_) SDL_FreeAudioStream(stream_);
  SDL_free(decoded_);
}

// The deadline is checked after a packet, so each call makes progress even when it is already
// past. True means finished, whether whole or failed.
bool SoundDecode::decodeUntil(std::uint64_t deadline) {
  while (!whole_ && problem_.empty()) {
    if (!decodeOnePacket()) break;
    if (now() >= deadline) break;
  }
  drain();
  return whole_ || !problem_.empty();
}

// False once the end is reached or the decode failed.
bool SoundDecode::decodeOnePacket() {
  opus_int16 pcm[kPacketFrames * kOpusChannels];
  // The size is passed in samples over both channels, 5760 * 2 = 11520, but the result counts
  // frames per channel.
  const int frames = op_read_stereo(file_, pcm, kPacketFrames * kOpusChannels);
  if (frames < 0) {
    fail("its packets cannot be decoded (" + std::to_string(frames) + ")");
    return false;
  }
  if (frames == 0) {
    whole_ = true;
    // Makes the stream release the tail it holds back for resampling, which the drain() after the
    // loop then collects.
    SDL_AudioStreamFlush(stream_);
    return false;
  }
  if (SDL_AudioStreamPut(stream_, pcm, frames * kOpusChannels * static_cast<int>(sizeof(opus_int16))) != 0) {
    fail(std::string("cannot convert it for the device: ") + SDL_GetError());
    return false;
  }
  return true;
}

// Moves what the stream has converted into the decoded sound.
void SoundDecode::drain() {
  if (!problem_.empty()) return;
  const auto available = static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream_), 0));
  if (length_ + available > capacity_) {
    // At least doubles, so a long sound is not moved for every slice: 4096 bytes needing 5000
    // become 8192.
    const std::size_t grown = std::max(length_ + available, capacity_ * 2);
    if (grown > kMaxDecodedSoundBytes) return fail("it decodes to more than a sound may take");
    // Kept in a separate pointer, since a failed realloc leaves the old block allocated and the
    // destructor must still free it.
    auto* larger = static_cast<unsigned char*>(SDL_realloc(decoded_, grown));
    if (!larger) return fail("out of memory");
    decoded_ = larger;
    capacity_ = grown;
  }
  const int got = SDL_AudioStreamGet(stream_, decoded_ + length_, static_cast<int>(available));
  if (got > 0) length_ += static_cast<std::size_t>(got);
}

void SoundDecode::fail(std::string problem) {
  problem_ = std::move(problem);
  // drain() can fail after the end was reached, so whole_ is taken back.
  whole_ = false;
}

Mix_Chunk* SoundDecode::takeChunk() {
  if (!whole_ || !problem_.empty()) return nullptr;
  if (length_ < static_cast<std::size_t>(bytesPerFrame_)) {
    fail("it holds no sound");
    return nullptr;
  }
  // Whole sample frames only, and no more memory than they take.
  length_ -= length_ % static_cast<std::size_t>(bytesPerFrame_);
  // If shrinking fails, the larger block is still valid and is used as it is.
  if (auto* trimmed = static_cast<unsigned char*>(SDL_realloc(decoded_, std::max<std::size_t>(length_, 1)))) {
    decoded_ = trimmed;
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(decoded_, static_cast<Uint32>(length_));
  if (!chunk) return nullptr;
  // The chunk owns the samples from here: Mix_FreeChunk frees them with SDL_free.
  chunk->allocated = 1;
  // Dropped so that the destructor does not free the chunk's samples too.
  decoded_ = nullptr;
  length_ = capacity_ = 0;
  return chunk;
}

}  // namespace rs
