#pragma once

#include <filesystem>
#include <vector>

namespace rs::music {

// The bit rate of the rendered sounds: percussion strokes keep their onsets
// within a fraction of a millisecond of the rendered samples at it (see
// docs/performance.md for the figures that chose it).
constexpr int kOpusBitRate = 24000;

// Writes mono samples (-1..1) at `sampleRate` as an Ogg Opus file, through
// libopusenc, which resamples to Opus's 48 kHz and records the encoder's
// delay as the stream's pre-skip, so the decoded sound starts where the
// samples do. The same samples always give the same bytes. Throws
// std::runtime_error when the file cannot be written.
void writeOpus(const std::vector<float>& samples, int sampleRate, const std::filesystem::path& file);

}  // namespace rs::music
