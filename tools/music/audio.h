#pragma once

#include <filesystem>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {

constexpr int kSampleRate = 44100;

struct AudioStyle {
  int tempo = 80;         // beats (of the meter's beat unit) per minute
  int countInBeats = 4;   // metronome clicks before the bar; 0 for none
};

// Renders the count-in and the bar, sample-accurately at the tempo, on
// General MIDI percussion through FluidSynth, into a 16-bit stereo WAV.
void renderBar(const Bar& bar, const AudioStyle& style, const std::filesystem::path& wav);

// The short sound an answer target makes when tapped.
void renderTap(const std::filesystem::path& wav);

// Sample positions at which renderBar starts each sound (count-in clicks,
// then the bar's onsets); what the tests check the rendered file against.
std::vector<long> onsetSamples(const Bar& bar, const AudioStyle& style);

}  // namespace rs::music
