#include "tools/music/notation.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/music/engraver.h"
#include "tools/music/music_font.h"

namespace rs::music {

namespace {

// Vertical room around the staff line, in staff spaces: above for stems,
// beams and triplet numbers, below for ties and the counts.
constexpr double kRoomAbove = 5.6;
constexpr double kRoomBelow = 4.3;
constexpr double kCountsBaseline = 3.6;
constexpr double kHeadPad = 0.5;  // from a slot's start to its note's head
constexpr double kTailRoom = 1.0;  // between the bar's end in time and the barline

using Painter = std::function<void(cairo_t*)>;

void writePng(int width, int height, const Painter& paint, const std::filesystem::path& png) {
  if (width <= 0 || height <= 0) throw std::runtime_error("picture size must be positive: " + png.string());
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  paint(cr.get());
  cairo_surface_flush(surface.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
  }
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + png.string());
  }
}

// The count said at a position: beat numbers, then "&", "e", "a" for
// eighths and sixteenths, "&" "a" for triplet eighths.
std::string countAt(int units, const Meter& meter) {
  int beat = meter.beatUnits();
  int offset = units % beat;
  if (offset == 0) return std::to_string(units / beat + 1);
  if (offset * 2 == beat) return "&";
  if (meter.beatUnit == 8) return "";
  if (offset * 4 == beat) return "e";
  if (offset * 4 == 3 * beat) return "a";
  if (offset * 3 == beat) return "&";
  if (offset * 3 == 2 * beat) return "a";
  return "";
}

double timeSignatureWidth(const Meter& meter) {
  static const char* const kDigits[] = {"zero", "one", "two", "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
  MusicFont& font = MusicFont::instance();
  return std::max(font.box(kDigits[meter.beats % 10]).advance, font.box(kDigits[meter.beatUnit % 10]).advance);
}

std::vector<double> headLefts(const Bar& bar, const BarLayout& layout) {
  std::vector<double> result;
  for (int start : starts(bar)) result.push_back(layout.xAt(start, bar.meter.barUnits()) + kHeadPad * layout.staffSpace);
  return result;
}

void drawCounts(const Engraver& engraver, const Bar& bar, const BarLayout& layout) {
  std::set<int> positions;
  for (int p = 0; p < bar.meter.barUnits(); p += bar.meter.beatUnits()) positions.insert(p);
  std::vector<int> at = starts(bar);
  for (std::size_t i = 0; i < at.size(); ++i) {
    // Quarter-note triplets are counted by their beats alone.
    if (bar.notes[i].tuplet == 0 || bar.notes[i].value >= 8) positions.insert(at[i]);
  }
  for (const Span& span : answerStepSpans(bar)) positions.insert(span.start);
  double quarterHead = Engraver::headWidthInSpaces(Note{}) * layout.staffSpace;
  double ss = layout.staffSpace;
  for (int p : positions) {
    std::string text = countAt(p, bar.meter);
    if (text.empty()) continue;
    bool number = std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    double centre = layout.xAt(p, bar.meter.barUnits()) + kHeadPad * ss + quarterHead / 2;
    engraver.drawText(text, centre, layout.staffY + kCountsBaseline * ss, (number ? 1.35 : 1.1) * ss, number);
  }
}

void drawBand(cairo_t* cr, double left, double right, double top, double bottom, double radius) {
  cairo_save(cr);
  cairo_set_source_rgba(cr, kHighlightColour.r, kHighlightColour.g, kHighlightColour.b, kHighlightColour.a);
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius, top + radius, radius, -std::numbers::pi / 2, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, std::numbers::pi / 2);
  cairo_arc(cr, left + radius, bottom - radius, radius, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, left + radius, top + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void checkStep(int step) {
  if (step < 1 || step > 4) throw std::runtime_error("highlight step must be 1 to 4, not " + std::to_string(step));
}

void drawStepBand(cairo_t* cr, const BarLayout& layout, int step) {
  const auto index = static_cast<std::size_t>(step - 1);
  drawBand(cr, layout.stepLeft[index], layout.stepRight[index], layout.bandTop, layout.bandBottom,
           0.6 * layout.staffSpace);
}

}  // namespace

BarLayout layoutBar(const Bar& bar, const NotationStyle& style) {
  BarLayout layout;
  double ss = std::min(style.height / 12.5, style.width / 30.0);
  layout.staffSpace = ss;
  layout.staffY = style.height / 2.0 + (kRoomAbove - kRoomBelow) / 2 * ss;
  layout.barLeft = style.showTimeSignature ? (0.6 + timeSignatureWidth(bar.meter) + 1.0) * ss : 0.8 * ss;
  layout.barRight = style.width - 0.6 * ss;
  layout.timeRight = layout.barRight - kTailRoom * ss;
  std::vector<double> lefts = headLefts(bar, layout);
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    layout.noteCentres.push_back(lefts[i] + Engraver::headWidthInSpaces(bar.notes[i]) * ss / 2);
  }
  for (const Span& span : answerStepSpans(bar)) {
    layout.stepLeft.push_back(layout.xAt(span.start, bar.meter.barUnits()) + 0.15 * ss);
    bool last = span.end == bar.meter.barUnits();
    layout.stepRight.push_back(last ? layout.barRight - 0.3 * ss : layout.xAt(span.end, bar.meter.barUnits()) - 0.15 * ss);
  }
  layout.bandTop = layout.staffY - kRoomAbove * ss;
  layout.bandBottom = layout.staffY + kRoomBelow * ss;
  return layout;
}

void drawBar(const Bar& bar, const NotationStyle& style, const std::filesystem::path& png) {
  if (style.highlightStep != 0) checkStep(style.highlightStep);
  BarLayout layout = layoutBar(bar, style);
  writePng(style.width, style.height, [&](cairo_t* cr) {
    double ss = layout.staffSpace;
    if (style.highlightStep > 0) drawStepBand(cr, layout, style.highlightStep);
    Engraver engraver(cr, ss, layout.staffY);
    double lineLeft = 0.3 * ss;
    engraver.drawStaffLine(lineLeft, layout.barRight);
    engraver.drawBarline(layout.barRight);
    if (style.showTimeSignature) engraver.drawTimeSignature(bar.meter, 0.6 * ss);
    engraver.drawNotes(bar.notes, starts(bar), headLefts(bar, layout), bar.meter.beamGroupUnits());
    if (style.showCounts) drawCounts(engraver, bar, layout);
  }, png);
}

PixelBox highlightBox(const Meter& meter, const NotationStyle& style, int step) {
  checkStep(step);
  BarLayout layout = layoutBar(Bar{meter, {}}, style);
  const auto index = static_cast<std::size_t>(step - 1);
  const int left = std::max(0, static_cast<int>(std::floor(layout.stepLeft[index])));
  const int top = std::max(0, static_cast<int>(std::floor(layout.bandTop)));
  const int right = std::min(style.width, static_cast<int>(std::ceil(layout.stepRight[index])));
  const int bottom = std::min(style.height, static_cast<int>(std::ceil(layout.bandBottom)));
  return {left, top, right - left, bottom - top};
}

void drawHighlight(const Meter& meter, const NotationStyle& style, int step, const std::filesystem::path& png) {
  const PixelBox box = highlightBox(meter, style, step);
  BarLayout layout = layoutBar(Bar{meter, {}}, style);
  writePng(box.width, box.height, [&](cairo_t* cr) {
    // A shift by whole pixels rasterises the band exactly as in the bar.
    cairo_translate(cr, -box.x, -box.y);
    drawStepBand(cr, layout, step);
  }, png);
}

void drawNoteValues(const std::vector<Note>& notes, int width, int height, const std::filesystem::path& png) {
  if (notes.empty()) throw std::runtime_error("no note values to draw for " + png.string());
  Bar group{Meter{}, notes};
  std::vector<int> at = starts(group);
  int total = at.back() + notes.back().units();
  int shortest = total;
  for (const Note& note : notes) shortest = std::min(shortest, note.units());
  // Slots in staff spaces, widening with the square root of the length as
  // printed music does: the shortest is 2.2 spaces.
  std::vector<double> slotStart;
  double x = 0;
  for (const Note& note : notes) {
    slotStart.push_back(x);
    x += 2.2 * std::sqrt(static_cast<double>(note.units()) / shortest);
  }
  double lastWidth = Engraver::headWidthInSpaces(notes.back()) + (notes.back().dots ? 0.8 : 0.0);
  double contentSpaces = slotStart.back() + lastWidth;
  double ss = std::min(height / 7.5, width / (contentSpaces + 1.6));
  double staffY = height / 2.0 + 1.6 * ss;
  double left = (width - contentSpaces * ss) / 2;
  std::vector<double> lefts;
  for (double start : slotStart) lefts.push_back(left + start * ss);
  writePng(width, height, [&](cairo_t* cr) {
    Engraver engraver(cr, ss, staffY);
    engraver.drawStaffLine(left - 0.7 * ss, left + (contentSpaces + 0.7) * ss);
    engraver.drawNotes(notes, at, lefts, total + 1);
  }, png);
}

void drawNoteValue(const Note& note, int width, int height, const std::filesystem::path& png) {
  drawNoteValues({note}, width, height, png);
}

}  // namespace rs::music
