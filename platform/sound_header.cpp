#include "platform/sound_header.h"

#include <algorithm>

namespace rs {

namespace {

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The fewest bits a sample takes in the WAV codecs the mixer reads (IMA
// and MS ADPCM); PCM, float, A-law and mu-law take 8 or more.
constexpr std::uint64_t kFewestBitsPerSample = 4;
constexpr std::uint32_t kOpusRate = 48000;
constexpr std::uint64_t kMostFramesPerOpusPacket = kOpusRate * 120 / 1000;
constexpr std::size_t kOggPageHeader = 27;

}  // namespace

std::optional<SoundHeader> SoundHeader::read(std::string_view bytes, std::string& problem) {
  if (bytes.substr(0, 4) == "RIFF") return readWav(bytes, problem);
  if (bytes.substr(0, 4) == "OggS") return readOpus(bytes, problem);
  problem = "not a WAV or Ogg Opus sound";
  return std::nullopt;
}

// RIFF chunks: "fmt " gives the channels, rate and bits a sample; "data"
// the samples, of which only what the file holds is decoded.
std::optional<SoundHeader> SoundHeader::readWav(std::string_view bytes, std::string& problem) {
  problem = "not a WAV sound the header of which can be read";
  if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::uint64_t channels = 0, rate = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = littleEndian(bytes, at + 4, 4);
    const std::uint64_t held = std::min<std::uint64_t>(size, bytes.size() - at - 8);
    if (id == "fmt " && held >= 16) {
      channels = littleEndian(bytes, at + 10, 2);
      rate = littleEndian(bytes, at + 12, 4);
      bits = std::max(littleEndian(bytes, at + 22, 2), kFewestBitsPerSample);
    } else if (id == "data") {
      if (channels == 0 || rate == 0) return std::nullopt;
      problem.clear();
      return SoundHeader(held * 8 / (bits * channels), static_cast<std::uint32_t>(rate));
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Ogg pages: the first holds the OpusHead packet; every page after it
// counts its packets (a segment shorter than 255 bytes ends one).
std::optional<SoundHeader> SoundHeader::readOpus(std::string_view bytes, std::string& problem) {
  problem = "not an Ogg Opus sound the pages of which can be read";
  std::uint64_t packets = 0;
  bool opus = false;
  for (std::size_t at = 0; at + kOggPageHeader <= bytes.size();) {
    if (bytes.substr(at, 4) != "OggS") return std::nullopt;
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    const std::size_t table = at + kOggPageHeader;
    if (table + segments > bytes.size()) return std::nullopt;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) {
      const auto lacing = static_cast<unsigned char>(bytes[table + i]);
      body += lacing;
      if (lacing < 255) ++packets;
    }
    if (table + segments + body > bytes.size()) return std::nullopt;  // cut short
    if (at == 0) opus = bytes.substr(table + segments, 8) == "OpusHead";
    at = table + segments + body;
  }
  if (!opus) return std::nullopt;
  problem.clear();
  return SoundHeader(packets * kMostFramesPerOpusPacket, kOpusRate);
}

std::uint64_t SoundHeader::decodedBytes(int rate, int channels, int bytesPerSample) const {
  const auto frames = (frames_ * static_cast<std::uint64_t>(rate) + rate_ - 1) / rate_;
  return frames * static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(bytesPerSample);
}

std::string SoundHeader::sizeProblem(int rate, int channels, int bytesPerSample) const {
  const std::uint64_t bytes = decodedBytes(rate, channels, bytesPerSample);
  if (bytes <= kMaxDecodedSoundBytes) return "";
  return "it decodes to " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxDecodedSoundBytes) +
         " a sound may take";
}

}  // namespace rs
