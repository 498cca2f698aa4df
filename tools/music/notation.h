#pragma once

#include <filesystem>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {

struct NotationStyle {
  int width = 440;        // pixels
  int height = 180;
  int highlightStep = 0;  // 1..4 marks that answer step's span; 0 marks none
  bool showTimeSignature = true;
  bool showCounts = true;  // beat numbers under the staff
};

// Where drawBar puts things, in pixels: for placing answer targets over the
// drawing and for checking it.
struct BarLayout {
  double staffSpace = 0;   // distance that sizes every glyph (a notehead is about one)
  double staffY = 0;       // the staff line
  double barLeft = 0;      // x of the bar's start in time
  double barRight = 0;     // x of the final barline
  double timeRight = 0;    // x of the bar's end in time, a little before the barline
  std::vector<double> noteCentres;   // x of each note's or rest's head centre
  std::vector<double> stepLeft;      // each answer step span's band, x from..to
  std::vector<double> stepRight;
  double bandTop = 0;      // the highlight band's vertical extent
  double bandBottom = 0;
  double xAt(int units, int barUnits) const { return barLeft + (timeRight - barLeft) * units / barUnits; }
};
BarLayout layoutBar(const Bar& bar, const NotationStyle& style);

// The highlight band's colour (straight, not premultiplied) and opacity.
struct Rgba {
  double r, g, b, a;
};
constexpr Rgba kHighlightColour{1.0, 0.76, 0.22, 0.40};

// Draws one bar as printed percussion notation (one-line staff, time
// signature, note heads, stems, beams, flags, rests, dots, ties, triplet
// brackets, counts) into a PNG with a transparent background. Throws
// std::runtime_error when the file cannot be written.
void drawBar(const Bar& bar, const NotationStyle& style, const std::filesystem::path& png);

// A rectangle of whole pixels.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The pixels that answer step `step`'s highlight band covers in a bar of
// `meter` drawn in `style`, its antialiased edges included. Throws
// std::runtime_error when the step is not 1 to 4.
PixelBox highlightBox(const Meter& meter, const NotationStyle& style, int step);

// That band alone on a transparent picture of the box's size: placed at the
// box's corner under the bar's plain notation, it gives the bar as drawBar
// draws it with that `highlightStep`, so one plain picture of a bar and the
// few bands of its meter serve every answer step. Throws std::runtime_error
// when the step is not 1 to 4 or the file cannot be written.
void drawHighlight(const Meter& meter, const NotationStyle& style, int step, const std::filesystem::path& png);

// Draws a single note value or rest (for a lesson's start screen legend) on
// a short staff line.
void drawNoteValue(const Note& note, int width, int height, const std::filesystem::path& png);

// Draws a small group from parseNotes ("e e", "3[e e e]", "e. s") beamed
// together, for the legend.
void drawNoteValues(const std::vector<Note>& notes, int width, int height, const std::filesystem::path& png);

}  // namespace rs::music
