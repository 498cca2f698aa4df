#pragma once

#include <filesystem>

#include "tools/music/rhythm.h"

namespace rs::music {

struct NotationStyle {
  int width = 440;        // pixels
  int height = 180;
  int highlightStep = 0;  // 1..4 marks that answer step's span; 0 marks none
  bool showTimeSignature = true;
  bool showCounts = true;  // beat numbers under the staff
};

// Draws one bar as printed percussion notation (one-line staff, time
// signature, note heads, stems, beams, flags, rests, dots, ties, triplet
// brackets, counts) into a PNG with a transparent background.
void drawBar(const Bar& bar, const NotationStyle& style, const std::filesystem::path& png);

// Draws a single note value or rest (for a lesson's start screen legend).
void drawNoteValue(const Note& note, int width, int height, const std::filesystem::path& png);

}  // namespace rs::music
