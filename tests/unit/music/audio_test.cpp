#include "tools/music/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rs::music {
namespace {

struct Wav {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

Wav readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return wav;
  wav.channels = static_cast<int>(little(b, 22, 2));
  wav.rate = static_cast<int>(little(b, 24, 4));
  wav.bits = static_cast<int>(little(b, 34, 2));
  std::uint32_t bytes = little(b, 40, 4);
  for (std::size_t i = 44; i + 1 < 44 + bytes && i + 1 < b.size(); i += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(little(b, i, 2)));
  }
  return wav;
}

constexpr int kAudible = 300;      // about 1% of full scale
constexpr long kAttackSlack = 24;  // the SoundFont strokes rise within a millisecond

long firstAudibleFrom(const Wav& wav, long from) {
  for (long i = std::max(0L, from); i < static_cast<long>(wav.samples.size()); ++i) {
    if (std::abs(wav.samples[static_cast<std::size_t>(i)]) > kAudible) return i;
  }
  return -1;
}

// Named by process too: other test processes write their scratch files at the same time.
std::filesystem::path scratch(const char* name) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

TEST(RenderBar, EachStrokeStartsAtItsScheduledSample) {
  // Quarters, a tie and a rest at a tempo slow enough that every stroke has died away before the next.
  Bar bar = parseBar("q h~ e e", parseMeter("4/4"));
  AudioStyle style;
  style.tempo = 63;
  renderBar(bar, style, scratch("rs_bar.wav"));
  Wav wav = readWav(scratch("rs_bar.wav"));
  ASSERT_EQ(wav.channels, 1);
  ASSERT_EQ(wav.rate, kSampleRate);
  ASSERT_EQ(wav.bits, 16);

  std::vector<long> at = onsetSamples(bar, style);
  long beat = std::lround(kSampleRate * 60.0 / 63);
  long lastEighth = std::lround(kSampleRate * 60.0 / 63 * 7.5);
  ASSERT_EQ(at, (std::vector<long>{0, beat, 2 * beat, 3 * beat, 4 * beat, 5 * beat, lastEighth}));
  for (long onset : at) {
    long heard = firstAudibleFrom(wav, onset - beat / 4);
    EXPECT_GE(heard, onset) << "a stroke sounds early at " << onset;
    EXPECT_LE(heard, onset + kAttackSlack) << "the stroke scheduled at " << onset << " is late";
  }
  // The tied half does not strike again on beat 3 of the bar, and the file ends soon after the last stroke.
  EXPECT_EQ(firstAudibleFrom(wav, 6 * beat), firstAudibleFrom(wav, lastEighth - beat / 4));
  long tail = static_cast<long>(wav.samples.size()) - at.back();
  EXPECT_GT(tail, kSampleRate / 50);
  EXPECT_LE(tail, kSampleRate * 4 / 10);
  EXPECT_LE(static_cast<long>(wav.samples.size()), longestSoundSample(bar, style));
}

TEST(RenderBar, CountInIsAFullBarOrTheLastBeatsOfOne) {
  struct Case {
    const char* meter;
    std::vector<int> choices;
  };
  for (const Case& c : {Case{"4/4", {4, 2}}, Case{"3/4", {3, 2}}, Case{"2/4", {4, 2}}, Case{"6/8", {6, 3}}}) {
    Bar bar = parseBar(c.meter[0] == '6'   ? "q. q."
                       : c.meter[0] == '3' ? "h."
                       : c.meter[0] == '2' ? "h"
                                           : "w",
                       parseMeter(c.meter));
    AudioStyle style;
    style.tempo = 90;
    EXPECT_EQ(countInChoices(bar.meter), c.choices) << c.meter;
    EXPECT_EQ(countInClicks(bar.meter, style), c.choices.front()) << c.meter;
    int clicks = c.choices.front();
    EXPECT_EQ(barStartSample(bar, style), onsetSamples(bar, style)[static_cast<std::size_t>(clicks)]) << c.meter;
  }
  Bar bar = parseBar("w", parseMeter("4/4"));
  AudioStyle none;
  none.countInBeats = 0;
  EXPECT_EQ(onsetSamples(bar, none), (std::vector<long>{0}));
  EXPECT_EQ(barEndSample(bar, none), 4 * kSampleRate * 60 / 80);
}

TEST(RenderBar, AccentsOnlyTheStrongBeatsOfAFullBarCountIn) {
  struct Case {
    const char* meter;
    int clicks;
    std::vector<int> accented;
  };
  for (const Case& c : {Case{"4/4", 4, {0}}, Case{"4/4", 2, {}}, Case{"3/4", 3, {0}}, Case{"3/4", 2, {}},
                        Case{"2/4", 4, {0, 2}}, Case{"2/4", 2, {0}}, Case{"6/8", 6, {0, 3}}, Case{"6/8", 3, {}}}) {
    Meter meter = parseMeter(c.meter);
    std::vector<int> accented;
    for (int k = 0; k < c.clicks; ++k) {
      if (accentedClick(meter, c.clicks, k)) accented.push_back(k);
    }
    EXPECT_EQ(accented, c.accented) << c.meter << " with " << c.clicks << " clicks";
  }
  // In the sound: the two clicks of a short 4/4 count-in peak alike, a full bar's first click is louder.
  auto peak = [](const Wav& wav, long from, long to) {
    int most = 0;
    for (long i = from; i < to && i < static_cast<long>(wav.samples.size()); ++i) {
      most = std::max(most, std::abs(static_cast<int>(wav.samples[static_cast<std::size_t>(i)])));
    }
    return most;
  };
  Bar bar = parseBar("w", parseMeter("4/4"));
  AudioStyle style;
  style.tempo = 100;
  long beat = kSampleRate * 60 / 100;
  for (int clicks : {2, 4}) {
    style.countInBeats = clicks;
    renderBar(bar, style, scratch("rs_count.wav"));
    Wav wav = readWav(scratch("rs_count.wav"));
    int first = peak(wav, 0, beat);
    int second = peak(wav, beat, 2 * beat);
    if (clicks == 2) {
      EXPECT_NEAR(first, second, second / 20) << "the last two beats sound alike";
    } else {
      EXPECT_GT(first, second * 3 / 2) << "beat 1 of a full bar is accented";
    }
  }
}

TEST(RenderBar, RefusesABadTempo) {
  Bar bar = parseBar("w", parseMeter("4/4"));
  AudioStyle style;
  style.tempo = 0;
  EXPECT_THROW(renderBar(bar, style, scratch("rs_bad.wav")), std::runtime_error);
  EXPECT_THROW(renderBar(bar, AudioStyle{}, "/nonexistent-dir/bar.wav"), std::runtime_error);
}

TEST(RenderTap, IsShortAndAudible) {
  renderTap(scratch("rs_tap.wav"));
  Wav wav = readWav(scratch("rs_tap.wav"));
  ASSERT_FALSE(wav.samples.empty());
  EXPECT_LT(wav.samples.size(), static_cast<std::size_t>(kSampleRate * 15 / 100));
  long heard = firstAudibleFrom(wav, 0);
  EXPECT_GE(heard, 0);
  EXPECT_LE(heard, kAttackSlack);
}

}  // namespace
}  // namespace rs::music
