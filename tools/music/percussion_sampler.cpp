#include "tools/music/percussion_sampler.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/music/audio.h"

namespace rs::music {

namespace {

constexpr int kPercussionChannel = 9;   // MIDI channel 10
constexpr int kBlock = 64;              // FluidSynth renders in blocks of this many samples
constexpr double kLongestStroke = 1.5;  // seconds rendered before trimming
constexpr float kSilence = 1.0e-4f;     // about -80 dB
constexpr int kFadeSamples = kSampleRate / 200;

void quiet(int, const char*, void*) {}

}  // namespace

PercussionSampler& PercussionSampler::instance() {
  // Never destroyed: the synth lives as long as the process.
  static PercussionSampler* sampler = new PercussionSampler();
  return *sampler;
}

PercussionSampler::PercussionSampler() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, quiet, nullptr);
  }
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings_, "synth.reverb.active", 0);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  fluid_settings_setint(settings_, "synth.cpu-cores", 1);
  fluid_settings_setnum(settings_, "synth.gain", 1.0);
  synth_ = new_fluid_synth(settings_);
  if (synth_ == nullptr) throw std::runtime_error("FluidSynth could not start");
  if (fluid_synth_sfload(synth_, RS_SOUNDFONT, 1) == FLUID_FAILED) {
    throw std::runtime_error(std::string("cannot load SoundFont ") + RS_SOUNDFONT);
  }
}

const std::vector<float>& PercussionSampler::stroke(int key, int velocity, float level) {
  auto id = std::make_tuple(key, velocity, static_cast<int>(std::lround(level * 1000)));
  auto found = strokes_.find(id);
  if (found == strokes_.end()) found = strokes_.emplace(id, render(key, velocity, level)).first;
  return found->second;
}

std::vector<float> PercussionSampler::render(int key, int velocity, float level) {
  // Every call renders whole blocks, so the note-on lands exactly on sample 0.
  int length = static_cast<int>(kLongestStroke * kSampleRate) / kBlock * kBlock;
  std::vector<float> left(static_cast<std::size_t>(length));
  std::vector<float> right(static_cast<std::size_t>(length));
  fluid_synth_all_sounds_off(synth_, -1);
  fluid_synth_noteon(synth_, kPercussionChannel, key, velocity);
  fluid_synth_write_float(synth_, length, left.data(), 0, 1, right.data(), 0, 1);
  fluid_synth_noteoff(synth_, kPercussionChannel, key);

  std::vector<float> mono(left.size());
  float peak = 0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    mono[i] = (left[i] + right[i]) / 2;
    peak = std::max(peak, std::abs(mono[i]));
  }
  if (peak <= kSilence) {
    throw std::runtime_error("SoundFont has no sound for percussion key " + std::to_string(key));
  }
  std::size_t end = mono.size();
  while (end > 0 && std::abs(mono[end - 1]) < kSilence * peak) --end;
  mono.resize(end);
  for (float& sample : mono) sample *= level / peak;
  std::size_t fade = std::min<std::size_t>(kFadeSamples, mono.size());
  for (std::size_t i = 0; i < fade; ++i) mono[mono.size() - 1 - i] *= static_cast<float>(i) / fade;
  return mono;
}

}  // namespace rs::music
