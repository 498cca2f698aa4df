#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

// The most one sound may decode to in memory: far above the course's
// sounds (under 1 MiB each), far below what a small file could otherwise
// decode into.
inline constexpr std::uint64_t kMaxDecodedSoundBytes = std::uint64_t{32} << 20;

// What a sound file decodes to, read from its header before anything is
// decoded: a WAV (its format chunk and the bytes of its data chunk that the
// file holds) or an Ogg Opus stream (at most 120 ms a packet, at 48 kHz, so
// that no header can claim less than its packets give).
class SoundHeader {
 public:
  // Null, with `problem` set, when the bytes are neither.
  static std::optional<SoundHeader> read(std::string_view bytes, std::string& problem);

  // The bytes it decodes to once converted to `rate` Hz, `channels`
  // channels of `bytesPerSample` each, as the mixer holds it.
  std::uint64_t decodedBytes(int rate, int channels, int bytesPerSample) const;
  // Why a sound of this header is not played on such a device; empty
  // when it is.
  std::string sizeProblem(int rate, int channels, int bytesPerSample) const;

 private:
  SoundHeader(std::uint64_t frames, std::uint32_t rate) : frames_(frames), rate_(rate) {}
  static std::optional<SoundHeader> readWav(std::string_view bytes, std::string& problem);
  static std::optional<SoundHeader> readOpus(std::string_view bytes, std::string& problem);

  std::uint64_t frames_;  // sample frames at rate_
  std::uint32_t rate_;
};

}  // namespace rs
