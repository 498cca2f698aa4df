#include "tools/music/audio.h"

#include <gtest/gtest.h>
#include <opusfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace rs::music {
namespace {

// Samples at a rate: the renders at kSampleRate, or a rendered file decoded
// as the app's mixer decodes it (libopusfile, 48 kHz).
struct Sound {
  int channels = 0;
  long rate = 0;
  std::vector<std::int16_t> samples;
  // A sample position of the render in these samples.
  long at(long renderedSample) const { return renderedSample * rate / kSampleRate; }
  long length() const { return static_cast<long>(samples.size()); }
};

Sound rendered(const std::vector<float>& samples) {
  Sound sound{1, kSampleRate, {}};
  for (float v : samples) sound.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
  return sound;
}

Sound readOpus(const std::filesystem::path& path) {
  Sound sound{0, 48000, {}};
  int error = 0;
  OggOpusFile* file = op_open_file(path.c_str(), &error);
  if (!file) return sound;
  sound.channels = op_channel_count(file, -1);
  std::int16_t buffer[5760];
  for (int read; (read = op_read(file, buffer, 5760, nullptr)) > 0;) {
    sound.samples.insert(sound.samples.end(), buffer, buffer + read * sound.channels);
  }
  op_free(file);
  return sound;
}

constexpr int kAudible = 300;       // about 1% of full scale
constexpr int kStrokeHeard = 3000;  // a stroke's attack, above what coding smears ahead of it
constexpr long kAttackSlack = 24;   // the SoundFont strokes rise within a millisecond

long firstAudibleFrom(const Sound& sound, long from, int level = kAudible) {
  for (long i = std::max(0L, from); i < sound.length(); ++i) {
    if (std::abs(sound.samples[static_cast<std::size_t>(i)]) > level) return i;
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
  Sound render = rendered(barSamples(bar, style));
  std::vector<long> at = onsetSamples(bar, style);
  long beat = std::lround(kSampleRate * 60.0 / 63);
  long lastEighth = std::lround(kSampleRate * 60.0 / 63 * 7.5);
  ASSERT_EQ(at, (std::vector<long>{0, beat, 2 * beat, 3 * beat, 4 * beat, 5 * beat, lastEighth}));
  for (long onset : at) {
    long heard = firstAudibleFrom(render, onset - beat / 4);
    EXPECT_GE(heard, onset) << "a stroke sounds early at " << onset;
    EXPECT_LE(heard, onset + kAttackSlack) << "the stroke scheduled at " << onset << " is late";
  }
  // The tied half does not strike again on beat 3 of the bar, and the sound ends soon after the last stroke.
  EXPECT_EQ(firstAudibleFrom(render, 6 * beat), firstAudibleFrom(render, lastEighth - beat / 4));
  long tail = render.length() - at.back();
  EXPECT_GT(tail, kSampleRate / 50);
  EXPECT_LE(tail, kSampleRate * 4 / 10);
  EXPECT_LE(render.length(), longestSoundSample(bar, style));

  // Coded and decoded, every stroke's attack stays within a millisecond of the render's, and the sound keeps its length.
  renderBar(bar, style, scratch("rs_bar.opus"));
  Sound coded = readOpus(scratch("rs_bar.opus"));
  ASSERT_EQ(coded.channels, 1);
  const long millisecond = coded.rate / 1000;
  for (long onset : at) {
    long expected = coded.at(firstAudibleFrom(render, onset - beat / 4, kStrokeHeard));
    long heard = firstAudibleFrom(coded, coded.at(onset - beat / 4), kStrokeHeard);
    EXPECT_NEAR(heard, expected, millisecond) << "the stroke scheduled at " << onset;
  }
  EXPECT_NEAR(coded.length(), coded.at(render.length()), 2);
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
  auto peak = [](const Sound& sound, long from, long to) {
    int most = 0;
    for (long i = from; i < to && i < sound.length(); ++i) {
      most = std::max(most, std::abs(static_cast<int>(sound.samples[static_cast<std::size_t>(i)])));
    }
    return most;
  };
  Bar bar = parseBar("w", parseMeter("4/4"));
  AudioStyle style;
  style.tempo = 100;
  long beat = kSampleRate * 60 / 100;
  for (int clicks : {2, 4}) {
    style.countInBeats = clicks;
    Sound sound = rendered(barSamples(bar, style));
    int first = peak(sound, 0, beat);
    int second = peak(sound, beat, 2 * beat);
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
  EXPECT_THROW(renderBar(bar, style, scratch("rs_bad.opus")), std::runtime_error);
  EXPECT_THROW(renderBar(bar, AudioStyle{}, "/nonexistent-dir/bar.opus"), std::runtime_error);
}

TEST(RenderTap, IsShortAndAudible) {
  renderTap(scratch("rs_tap.opus"));
  Sound sound = readOpus(scratch("rs_tap.opus"));
  ASSERT_FALSE(sound.samples.empty());
  EXPECT_LT(sound.length(), sound.rate * 15 / 100);
  long heard = firstAudibleFrom(sound, 0);
  EXPECT_GE(heard, 0);
  EXPECT_LE(heard, sound.rate / 1000);
}

}  // namespace
}  // namespace rs::music
