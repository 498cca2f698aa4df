#pragma once

#include <filesystem>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {

// Rendered files are 16-bit mono WAV at this rate (SDL_mixer converts on load).
constexpr int kSampleRate = 22050;

struct AudioStyle {
  int tempo = 80;          // beats (of the meter's beat unit) per minute: eighths in 6/8
  // Metronome clicks (of the beat unit) before the bar; 0 for none; -1 for
  // the meter's usual count-in: one bar, or two bars of 2/4.
  int countInBeats = -1;
};

// The count-in clicks a style gives in a meter (resolves -1).
int countInClicks(const Meter& meter, const AudioStyle& style);

// Renders the count-in (side stick, the first click of each bar accented)
// and the bar (hi wood block), sample-accurately at the tempo, on General
// MIDI percussion through FluidSynth, into a 16-bit mono WAV at kSampleRate.
// Tied notes do not strike again. The file ends once the last stroke has
// died away (at most 0.4 s after it). Throws std::runtime_error on bad style
// or an unwritable file.
void renderBar(const Bar& bar, const AudioStyle& style, const std::filesystem::path& wav);

// The short sound an answer target makes when tapped (claves, under 150 ms).
void renderTap(const std::filesystem::path& wav);

// Sample positions at which renderBar starts each sound (count-in clicks,
// then the bar's onsets); what the tests check the rendered file against.
std::vector<long> onsetSamples(const Bar& bar, const AudioStyle& style);

// Sample positions of the bar's first beat and of its end, in the same file.
long barStartSample(const Bar& bar, const AudioStyle& style);
long barEndSample(const Bar& bar, const AudioStyle& style);

// The most samples renderBar can write for the bar: its last stroke plus the
// longest tail it lets ring. What a listener hears ends no later than this.
long longestSoundSample(const Bar& bar, const AudioStyle& style);

}  // namespace rs::music
