#pragma once

#include <opus/opus_defines.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rs::music {

// How the rendered sounds are coded: 10 ms frames at 40 kbit/s. Longer
// frames or fewer bits let coding smear a stroke's attack ahead of it, which
// an onset detector then finds early; at these every stroke of the course
// stays within 1 ms of its scheduled time (docs/performance.md).
constexpr int kOpusFrameDuration = OPUS_FRAMESIZE_10_MS;
constexpr int kOpusBitRate = 40000;

// Writes mono samples (-1..1) at `sampleRate` as an Ogg Opus file, through
// libopusenc, which resamples to Opus's 48 kHz and records the encoder's
// delay as the stream's pre-skip, so the decoded sound starts where the
// samples do. The same samples always give the same bytes. Throws
// std::runtime_error when the file cannot be written.
void writeOpus(const std::vector<float>& samples, int sampleRate, const std::filesystem::path& file);

}  // namespace rs::music
