// What a sound decodes to, read from its header: a small file may not claim
// or hold gigabytes of samples.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_header.h"

namespace rs {
namespace {

std::string littleEndian(std::uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
  return bytes;
}

// A WAV whose data chunk claims `claimed` bytes and holds `held`.
std::string wav(int channels, int rate, int bits, std::uint32_t claimed, std::size_t held, int format = 1) {
  std::string fmt = littleEndian(format, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) +
                    littleEndian(rate * channels * bits / 8, 4) + littleEndian(channels * bits / 8, 2) +
                    littleEndian(bits, 2);
  return "RIFF" + littleEndian(36 + claimed, 4) + "WAVE" + "fmt " + littleEndian(fmt.size(), 4) + fmt + "LIST" +
         littleEndian(3, 4) + "abc" + std::string(1, '\0') + "data" + littleEndian(claimed, 4) +
         std::string(held, '\x80');
}

// One Ogg page holding `packets`, each laced in segments of 255 bytes.
std::string oggPage(const std::vector<std::string>& packets) {
  std::string lacing, body;
  for (const std::string& packet : packets) {
    std::size_t left = packet.size();
    for (; left >= 255; left -= 255) lacing += '\xff';
    lacing += static_cast<char>(left);
    body += packet;
  }
  return "OggS" + std::string(22, '\0') + static_cast<char>(lacing.size()) + lacing + body;
}

std::string opus(std::size_t audioPackets) {
  const std::string head = "OpusHead" + std::string(1, '\1') + std::string(1, '\2') + std::string(9, '\0');
  return oggPage({head}) + oggPage(std::vector<std::string>(audioPackets, std::string(300, 'p')));
}

TEST(SoundHeader, GivesTheBytesASoundDecodesToOnTheDevice) {
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t decoded;  // at 44100 Hz, two channels of two bytes
  };
  const Case cases[] = {
      {"8-bit mono at 22050 Hz", wav(1, 22050, 8, 1000, 1000), 1000 * 2 * 2 * 2},
      {"16-bit stereo at 44100 Hz", wav(2, 44100, 16, 4000, 4000), 4000},
      {"a data chunk claiming more than the file holds", wav(1, 44100, 8, 0xffffffff, 100), 100 * 4},
      {"4-bit IMA ADPCM, mono", wav(1, 44100, 4, 100, 100, 0x11), 200 * 4},
      // 120 ms at 48 kHz a packet, the header packet included.
      {"Ogg Opus, 10 packets", opus(10), (std::uint64_t{11} * 5760 * 44100 + 47999) / 48000 * 4},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto header = SoundHeader::read(c.bytes, problem);
    ASSERT_TRUE(header) << c.what << ": " << problem;
    EXPECT_EQ(header->decodedBytes(44100, 2, 2), c.decoded) << c.what;
  }
}

TEST(SoundHeader, RefusesWhatItCannotReadAndWhatDecodesBeyondTheLimit) {
  for (const std::string& bytes :
       {std::string("ID3 an mp3"), std::string("RIFF\0\0\0\0WAVE", 12), wav(0, 44100, 16, 10, 10),
        opus(3).substr(0, 40), "OggS" + std::string(22, '\0') + std::string(1, '\1') + "\x08" + "OpusTags"}) {
    std::string problem;
    EXPECT_FALSE(SoundHeader::read(bytes, problem)) << bytes;
    EXPECT_FALSE(problem.empty());
  }
  std::string problem;
  // 60 MB of 8-bit mono samples: 480 MB once 16-bit stereo at twice the rate.
  const auto large = SoundHeader::read(wav(1, 22050, 8, 60'000'000, 0) + std::string(60'000'000, '\x80'), problem);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->sizeProblem(44100, 2, 2), "it decodes to 480000000 bytes, more than the 33554432 a sound may take");
  EXPECT_EQ(SoundHeader::read(wav(1, 22050, 8, 1000, 1000), problem)->sizeProblem(44100, 2, 2), "");
}

}  // namespace
}  // namespace rs
