#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;
struct OggOpusFile;
struct _SDL_AudioStream;

namespace rs {

// One Ogg Opus sound decoded a slice at a time into the open device's
// format, so that decoding it ahead of its frame never takes a tick for
// itself. Needs the audio device open for its whole life.
class SoundDecode {
 public:
  // Null, with `problem` set, when `bytes` do not open as Ogg Opus.
  static std::unique_ptr<SoundDecode> open(std::string bytes, std::string& problem);
  ~SoundDecode();
  SoundDecode(const SoundDecode&) = delete;
  SoundDecode& operator=(const SoundDecode&) = delete;

  // Decodes until the SDL performance counter reaches `deadline` or the
  // sound is whole, one packet at least; true once it is whole or has
  // failed.
  bool decodeUntil(std::uint64_t deadline);
  // The whole sound, once decoded, for the caller to free; null, with
  // problem() set, when its packets could not be decoded.
  Mix_Chunk* takeChunk();
  const std::string& problem() const { return problem_; }

 private:
  SoundDecode(std::string bytes, int bytesPerFrame);
  bool decodeOnePacket();
  void drain();
  void fail(std::string problem);

  std::string bytes_;  // what the decoder reads from
  OggOpusFile* file_ = nullptr;
  _SDL_AudioStream* stream_ = nullptr;
  int bytesPerFrame_;  // on the device
  unsigned char* decoded_ = nullptr;  // SDL_malloc'd, as the mixer frees it
  std::size_t length_ = 0;
  std::size_t capacity_ = 0;
  bool whole_ = false;
  std::string problem_;
};

}  // namespace rs
