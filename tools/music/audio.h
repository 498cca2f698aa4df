#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {

// Sounds are rendered in mono at this rate, then written as Ogg Opus
// (sound_file.h), which SDL_mixer decodes at 48 kHz.
constexpr int kSampleRate = 22050;

struct AudioStyle {
  int tempo = 80;  // beats (of the meter's beat unit) per minute: eighths in 6/8
  // Metronome clicks (of the beat unit) before the bar; 0 for none; -1 for
  // the meter's full count-in.
  int countInBeats = -1;
};

// The count-ins of a meter, longest first: a full count-in (one bar, two
// bars of 2/4), then the last beats of a bar for where the full one does not
// fit: beats 3 and 4 of 4/4, beats 2 and 3 of 3/4, one bar of 2/4, the
// eighths 4, 5 and 6 of 6/8.
std::vector<int> countInChoices(const Meter& meter);

// The count-in clicks a style gives in a meter (resolves -1).
int countInClicks(const Meter& meter, const AudioStyle& style);

// Whether click k (from 0) of a count-in of `clicks` is accented: only when
// the count-in is made of full bars, on their strong beats (beat 1; in 6/8
// beats 1 and 4). The last beats of a bar sound alike, so that none of them
// is taken for a downbeat.
bool accentedClick(const Meter& meter, int clicks, int k);

// Renders the count-in (side stick, accented as accentedClick says)
// and the bar (hi wood block), sample-accurately at the tempo, on General
// MIDI percussion through FluidSynth, as mono samples at kSampleRate.
// Tied notes do not strike again. The sound ends once the last stroke has
// died away (at most 0.4 s after it). Throws std::runtime_error on bad style.
std::vector<float> barSamples(const Bar& bar, const AudioStyle& style);

// barSamples written as an Ogg Opus file, tagged with its strokes. Throws
// std::runtime_error on bad style or an unwritable file.
void renderBar(const Bar& bar, const AudioStyle& style, const std::filesystem::path& file);

// The short sound an answer target makes when tapped (claves, under 150 ms),
// as an Ogg Opus file.
void renderTap(const std::filesystem::path& file);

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
