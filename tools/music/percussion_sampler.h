#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace rs::music {

// General MIDI percussion strokes rendered once each through FluidSynth
// (mono, kSampleRate, the stroke's attack at sample 0 of its buffer), then
// handed out from a cache: mixing copies of them at exact sample positions
// makes a rendering sample-accurate and fast. One per process.
class PercussionSampler {
 public:
  static PercussionSampler& instance();

  // The stroke of a GM percussion key at a velocity, peak-normalised to
  // `level` (0..1 of full scale), trimmed after it has died away.
  const std::vector<float>& stroke(int key, int velocity, float level);

  PercussionSampler(const PercussionSampler&) = delete;
  PercussionSampler& operator=(const PercussionSampler&) = delete;

 private:
  PercussionSampler();
  std::vector<float> render(int key, int velocity, float level);

  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  std::map<std::tuple<int, int, int>, std::vector<float>> strokes_;  // key, velocity, level in 1/1000
};

}  // namespace rs::music
