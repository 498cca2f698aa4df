#include "tools/music/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/music/percussion_sampler.h"
#include "tools/music/sound_file.h"

namespace rs::music {

namespace {

// General MIDI percussion keys.
constexpr int kSideStick = 37;
constexpr int kClaves = 75;
constexpr int kHiWoodBlock = 76;

struct Stroke {
  int key;
  int velocity;
  float level;
};
constexpr Stroke kCountClick{kSideStick, 90, 0.40f};
constexpr Stroke kCountAccent{kSideStick, 127, 0.70f};
constexpr Stroke kBarStroke{kHiWoodBlock, 110, 0.80f};
constexpr Stroke kTapStroke{kClaves, 120, 0.75f};

constexpr long kLongestTail = kSampleRate * 4 / 10;
constexpr long kTapLength = kSampleRate * 14 / 100;
constexpr long kFade = kSampleRate / 100;

void checkStyle(const AudioStyle& style) {
  if (style.tempo < 20 || style.tempo > 400) {
    throw std::runtime_error("tempo must be 20 to 400 beats a minute, not " + std::to_string(style.tempo));
  }
  if (style.countInBeats < -1) throw std::runtime_error("count-in must be -1 or more clicks");
}

long sampleAt(long units, const Meter& meter, const AudioStyle& style) {
  // units * (60 s / tempo per beat) / beatUnits, exactly rounded.
  double seconds = static_cast<double>(units) * 60.0 / (static_cast<double>(style.tempo) * meter.beatUnits());
  return std::lround(seconds * kSampleRate);
}

const std::vector<float>& sound(const Stroke& stroke) {
  return PercussionSampler::instance().stroke(stroke.key, stroke.velocity, stroke.level);
}

void mix(std::vector<float>& out, const std::vector<float>& stroke, long at) {
  for (std::size_t i = 0; i < stroke.size() && static_cast<std::size_t>(at) + i < out.size(); ++i) {
    out[static_cast<std::size_t>(at) + i] += stroke[i];
  }
}

void fadeOut(std::vector<float>& samples, long length) {
  long fade = std::min<long>(length, static_cast<long>(samples.size()));
  for (long i = 0; i < fade; ++i)
    samples[samples.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / fade;
}

}  // namespace

std::vector<int> countInChoices(const Meter& meter) {
  if (meter == Meter{2, 4}) return {4, 2};
  if (meter == Meter{6, 8}) return {6, 3};
  return {meter.beats, 2};
}

int countInClicks(const Meter& meter, const AudioStyle& style) {
  checkStyle(style);
  if (style.countInBeats >= 0) return style.countInBeats;
  return countInChoices(meter).front();
}

bool accentedClick(const Meter& meter, int clicks, int k) {
  if (clicks % meter.beats != 0) return false;
  int beat = k % meter.beats;
  return beat == 0 || (meter == Meter{6, 8} && beat == 3);
}

long barStartSample(const Bar& bar, const AudioStyle& style) {
  return sampleAt(static_cast<long>(countInClicks(bar.meter, style)) * bar.meter.beatUnits(), bar.meter, style);
}

long barEndSample(const Bar& bar, const AudioStyle& style) {
  long units = static_cast<long>(countInClicks(bar.meter, style)) * bar.meter.beatUnits() + bar.meter.barUnits();
  return sampleAt(units, bar.meter, style);
}

long longestSoundSample(const Bar& bar, const AudioStyle& style) {
  std::vector<long> at = onsetSamples(bar, style);
  return at.empty() ? kSampleRate / 10 : at.back() + kLongestTail;
}

std::vector<long> onsetSamples(const Bar& bar, const AudioStyle& style) {
  std::vector<long> result;
  long clicks = countInClicks(bar.meter, style);
  long beat = bar.meter.beatUnits();
  for (long k = 0; k < clicks; ++k) result.push_back(sampleAt(k * beat, bar.meter, style));
  for (int onset : onsets(bar)) result.push_back(sampleAt(clicks * beat + onset, bar.meter, style));
  return result;
}

std::vector<float> barSamples(const Bar& bar, const AudioStyle& style) {
  std::vector<long> at = onsetSamples(bar, style);
  int clicks = countInClicks(bar.meter, style);
  // A bar of rests with no count-in: a moment of silence.
  if (at.empty()) return std::vector<float>(kSampleRate / 10);
  const Stroke& last = static_cast<int>(at.size()) > clicks ? kBarStroke : kCountClick;
  long end = at.back() + std::min<long>(kLongestTail, static_cast<long>(sound(last).size()));
  std::vector<float> samples(static_cast<std::size_t>(end));
  for (std::size_t i = 0; i < at.size(); ++i) {
    int index = static_cast<int>(i);
    const Stroke& stroke = index >= clicks                           ? kBarStroke
                           : accentedClick(bar.meter, clicks, index) ? kCountAccent
                                                                     : kCountClick;
    mix(samples, sound(stroke), at[i]);
  }
  fadeOut(samples, kFade);
  return samples;
}

void renderBar(const Bar& bar, const AudioStyle& style, const std::filesystem::path& file) {
  writeOpus(barSamples(bar, style), kSampleRate, file);
}

void renderTap(const std::filesystem::path& file) {
  std::vector<float> samples = sound(kTapStroke);
  if (static_cast<long>(samples.size()) > kTapLength) samples.resize(static_cast<std::size_t>(kTapLength));
  fadeOut(samples, kFade);
  writeOpus(samples, kSampleRate, file);
}

}  // namespace rs::music
