#include "tools/music/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/music/percussion_sampler.h"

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

void put16(std::ofstream& out, std::uint16_t v) {
  char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

void writeWav(const std::vector<float>& samples, const std::filesystem::path& wav) {
  std::ofstream out(wav, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + wav.string());
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  std::vector<char> pcm(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    auto u = static_cast<std::uint16_t>(v);
    pcm[2 * i] = static_cast<char>(u & 0xff);
    pcm[2 * i + 1] = static_cast<char>(u >> 8);
  }
  out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
  if (!out) throw std::runtime_error("cannot write " + wav.string());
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

void renderBar(const Bar& bar, const AudioStyle& style, const std::filesystem::path& wav) {
  std::vector<long> at = onsetSamples(bar, style);
  int clicks = countInClicks(bar.meter, style);
  if (at.empty()) {
    // A bar of rests with no count-in: a moment of silence.
    writeWav(std::vector<float>(kSampleRate / 10), wav);
    return;
  }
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
  writeWav(samples, wav);
}

void renderTap(const std::filesystem::path& wav) {
  std::vector<float> samples = sound(kTapStroke);
  if (static_cast<long>(samples.size()) > kTapLength) samples.resize(static_cast<std::size_t>(kTapLength));
  fadeOut(samples, kFade);
  writeWav(samples, wav);
}

}  // namespace rs::music
