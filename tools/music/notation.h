#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {

// The syllables counted between the beats, printed under the notes after
// the beat numbers: the off-beat (the middle of a beat, or of an eighth in
// 6/8), the second and fourth sixteenths of a beat, and the second and
// third eighths of a triplet.
struct CountSyllables {
  std::string offBeat = "&";
  std::string secondSixteenth = "e";
  std::string fourthSixteenth = "a";
  std::string secondTriplet = "&";
  std::string thirdTriplet = "a";
};

struct NotationStyle {
  int width = 440;  // pixels
  int height = 180;
  int highlightStep = 0;  // 1..4 marks that answer step's span; 0 marks none
  bool showTimeSignature = true;
  bool showCounts = true;  // beat numbers and syllables under the staff
  // The staff space the counts are sized by; 0: the bar's own. A bar drawn
  // small keeps counts as large as a full-size bar's.
  double countSpace = 0;
  CountSyllables syllables;
  double largestStaffSpace = 0;  // pixels; 0 leaves the staff space to the bar alone
};

// The staff space of a bar drawn in `width` x `height` with room to spare.
double fullStaffSpace(int width, int height);

// What the counts under a bar say, left to right, one space between two.
std::string countLine(const Bar& bar, const CountSyllables& syllables);

// The least clear room between one note's ink (head, dot, flag) and the
// next note's head, in staff spaces. Notes take room by their length, but
// never less than this; a bar whose notes do not fit so is drawn with a
// smaller staff space rather than crowded.
constexpr double kMinimumNoteGap = 0.8;

// Where drawBar puts things, in pixels: for placing answer targets over the
// drawing and for checking it.
struct BarLayout {
  double staffSpace = 0;            // distance that sizes every glyph (a notehead is about one)
  double staffY = 0;                // the staff line
  double barLeft = 0;               // x of the bar's start in time
  double barRight = 0;              // x of the final barline
  double timeRight = 0;             // x of the bar's end in time, a little before the barline
  std::vector<double> headLefts;    // x of each note's or rest's head, left edge
  std::vector<double> inkRights;    // x where each note's ink (head, dot, flag) ends
  std::vector<double> noteCentres;  // x of each note's or rest's head centre
  std::vector<double> stepLeft;     // each answer step span's band, x from..to
  std::vector<double> stepRight;
  double bandTop = 0;  // the highlight band's vertical extent
  double bandBottom = 0;
  // The x of a moment of the bar, in kWhole units from its start: each note
  // owns the stretch from its start to the next note's, and moments inside
  // it fall in proportion.
  double xAt(int units) const;
  // The narrowest clear room between a note's ink and the next head (or the
  // barline after the last note).
  double smallestGap() const;

  std::vector<int> timeStarts;    // each note's start, then the bar's end, in kWhole units
  std::vector<double> timeLefts;  // and their x
};
BarLayout layoutBar(const Bar& bar, const NotationStyle& style);

// The staff space that all of `bars` can share in `style`: the one its
// densest bar is drawn with, so that a lesson's bars keep one size.
double sharedStaffSpace(const std::vector<Bar>& bars, NotationStyle style);

// The tempo mark of a lesson: the counted unit, "= ", the tempo. Simple
// meters count quarters ("♩ = 80"); compound meters count eighths, which
// is what the tempo of a 6/8 bar gives ("♪ = 132").
std::string tempoMark(const Meter& meter, int tempo);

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

// The pixels that answer step `step`'s highlight band covers in `bar` drawn
// in `style`, its antialiased edges included. Throws std::runtime_error when
// the step is not 1 to 4 or the bar has no four counted moments.
PixelBox highlightBox(const Bar& bar, const NotationStyle& style, int step);

// Tells that band apart by what it is drawn from, so that bars whose bands
// fall alike share one picture of it.
std::string highlightKey(const Bar& bar, const NotationStyle& style, int step);

// That band alone on a transparent picture of the box's size: placed at the
// box's corner under the bar's plain notation, it gives the bar as drawBar
// draws it with that `highlightStep`, so one plain picture of a bar and
// small bands serve all its answer steps. Throws std::runtime_error as
// highlightBox does, or when the file cannot be written.
void drawHighlight(const Bar& bar, const NotationStyle& style, int step, const std::filesystem::path& png);

// Draws a lesson's legend: each group of parseNotes on its own short staff
// line, side by side and centred, every group at one staff space (the
// largest at which all fit, at most that of a lone value).
void drawLegend(const std::vector<std::vector<Note>>& groups, int width, int height, const std::filesystem::path& png);

}  // namespace rs::music
