#include "tools/music/notation.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/music/engraver.h"
#include "tools/music/music_font.h"

namespace rs::music {

namespace {

// Vertical room around the staff line, in staff spaces: above for stems,
// beams and triplet numbers, below for ties and the counts.
constexpr double kRoomAbove = 5.6;
constexpr double kRoomBelow = 4.3;
constexpr double kCountsBaseline = 3.6;
constexpr double kCountsHeight = 1.0;  // a digit's height, near enough
constexpr double kHeadPad = 0.5;       // from a slot's start to its note's head
constexpr double kTailRoom = 1.0;      // between the bar's end in time and the barline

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

// The count said at a position: the beat's number on the beat, otherwise
// the syllable of the subdivision it falls on.
std::string countAt(int units, const Meter& meter, const CountSyllables& syllables) {
  int beat = meter.beatUnits();
  int offset = units % beat;
  if (offset == 0) return std::to_string(units / beat + 1);
  if (offset * 2 == beat) return syllables.offBeat;
  if (meter.beatUnit == 8) return "";
  if (offset * 4 == beat) return syllables.secondSixteenth;
  if (offset * 4 == 3 * beat) return syllables.fourthSixteenth;
  if (offset * 3 == beat) return syllables.secondTriplet;
  if (offset * 3 == 2 * beat) return syllables.thirdTriplet;
  return "";
}

// Each position counted under the bar and what is said there, in order.
std::vector<std::pair<int, std::string>> counts(const Bar& bar, const CountSyllables& syllables) {
  std::set<int> positions;
  for (int p = 0; p < bar.meter.barUnits(); p += bar.meter.beatUnits()) positions.insert(p);
  for (int at : starts(bar)) positions.insert(at);
  if (hasAnswerSteps(bar)) {
    for (int moment : countedMoments(bar)) positions.insert(moment);
  }
  std::vector<std::pair<int, std::string>> said;
  for (int p : positions) {
    std::string text = countAt(p, bar.meter, syllables);
    if (!text.empty()) said.emplace_back(p, std::move(text));
  }
  return said;
}

double timeSignatureWidth(const Meter& meter) {
  static const char* const kDigits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  MusicFont& font = MusicFont::instance();
  return std::max(font.box(kDigits[meter.beats % 10]).advance, font.box(kDigits[meter.beatUnit % 10]).advance);
}

// Room each note takes from its start to the next note's, in pixels: in
// proportion to its length where that leaves it its minimum, otherwise the
// minimum, the others sharing what is left by their lengths.
std::vector<double> slotWidths(const std::vector<int>& lengths, const std::vector<double>& minimum, double available) {
  std::vector<bool> atMinimum(lengths.size(), false);
  bool changed = true;
  while (changed) {
    changed = false;
    double freeWidth = available;
    double freeUnits = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      if (atMinimum[i]) {
        freeWidth -= minimum[i];
      } else {
        freeUnits += lengths[i];
      }
    }
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      if (!atMinimum[i] && freeWidth * lengths[i] / freeUnits < minimum[i]) {
        atMinimum[i] = true;
        changed = true;
      }
    }
    if (!changed) {
      std::vector<double> widths;
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        widths.push_back(atMinimum[i] ? minimum[i] : freeWidth * lengths[i] / freeUnits);
      }
      return widths;
    }
  }
  return {};
}

// Staff spaces taken by what stands around the bar's time: the margin, time
// signature and gap before it, the tail room and barline margin after it.
double spacesAroundTime(const Bar& bar, const NotationStyle& style) {
  double before = style.showTimeSignature ? 0.6 + timeSignatureWidth(bar.meter) + 1.0 : 0.8;
  return before + kTailRoom + 0.6;
}

// The counts hang from a line below the staff; their size is the count
// space's, so that larger counts under a small bar grow downwards.
void drawCounts(const Engraver& engraver, const Bar& bar, const BarLayout& layout, const NotationStyle& style) {
  double quarterHead = Engraver::headWidthInSpaces(Note{}) * layout.staffSpace;
  double ss = layout.staffSpace;
  double cs = style.countSpace > 0 ? style.countSpace : ss;
  double baseline = layout.staffY + (kCountsBaseline - kCountsHeight) * ss + kCountsHeight * cs;
  for (const auto& [p, text] : counts(bar, style.syllables)) {
    bool number = std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    double centre = layout.xAt(p) + kHeadPad * ss + quarterHead / 2;
    engraver.drawText(text, centre, baseline, (number ? 1.35 : 1.1) * cs, number);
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

// The layout of a bar whose answer step `step` is to be marked; throws where
// the step is not 1 to 4 or the bar has no four counted moments.
BarLayout layoutForStep(const Bar& bar, const NotationStyle& style, int step) {
  checkStep(step);
  answerStepSpans(bar);
  return layoutBar(bar, style);
}

}  // namespace

double fullStaffSpace(int width, int height) { return std::min(height / 12.5, width / 30.0); }

BarLayout layoutBar(const Bar& bar, const NotationStyle& style) {
  std::vector<int> at = starts(bar);
  std::vector<double> ink = Engraver::inkWidthsInSpaces(bar.notes, at, bar.meter.beamGroupUnits());
  double minimumSpaces = 0;
  for (double width : ink) minimumSpaces += width + kMinimumNoteGap;
  double ss =
      std::min(fullStaffSpace(style.width, style.height), style.width / (minimumSpaces + spacesAroundTime(bar, style)));
  if (style.largestStaffSpace > 0) ss = std::min(ss, style.largestStaffSpace);

  BarLayout layout;
  layout.staffSpace = ss;
  layout.staffY = style.height / 2.0 + (kRoomAbove - kRoomBelow) / 2 * ss;
  layout.barLeft = style.showTimeSignature ? (0.6 + timeSignatureWidth(bar.meter) + 1.0) * ss : 0.8 * ss;
  layout.barRight = style.width - 0.6 * ss;
  layout.timeRight = layout.barRight - kTailRoom * ss;

  std::vector<int> lengths;
  std::vector<double> minimum;
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    lengths.push_back(bar.notes[i].units());
    minimum.push_back((ink[i] + kMinimumNoteGap) * ss);
  }
  std::vector<double> slots = slotWidths(lengths, minimum, layout.timeRight - layout.barLeft);
  double x = layout.barLeft;
  bool lonelyWholeRest = bar.notes.size() == 1 && bar.notes.front().rest;
  for (std::size_t i = 0; i < bar.notes.size(); ++i) {
    layout.timeStarts.push_back(at[i]);
    layout.timeLefts.push_back(x);
    double head = Engraver::headWidthInSpaces(bar.notes[i]) * ss;
    // A rest filling the bar stands in its middle.
    double left = lonelyWholeRest ? (layout.barLeft + layout.barRight - head) / 2 : x + kHeadPad * ss;
    layout.headLefts.push_back(left);
    layout.inkRights.push_back(left + ink[i] * ss);
    layout.noteCentres.push_back(left + head / 2);
    x += slots[i];
  }
  layout.timeStarts.push_back(bar.meter.barUnits());
  layout.timeLefts.push_back(layout.timeRight);

  for (const Span& span : hasAnswerSteps(bar) ? answerStepSpans(bar) : std::vector<Span>{}) {
    layout.stepLeft.push_back(layout.xAt(span.start) + 0.15 * ss);
    bool last = span.end == bar.meter.barUnits();
    layout.stepRight.push_back(last ? layout.barRight - 0.3 * ss : layout.xAt(span.end) - 0.15 * ss);
  }
  layout.bandTop = layout.staffY - kRoomAbove * ss;
  layout.bandBottom = layout.staffY + kRoomBelow * ss;
  return layout;
}

double sharedStaffSpace(const std::vector<Bar>& bars, NotationStyle style) {
  style.largestStaffSpace = 0;
  double shared = style.height / 12.5;
  for (const Bar& bar : bars) shared = std::min(shared, layoutBar(bar, style).staffSpace);
  return shared;
}

double BarLayout::xAt(int units) const {
  for (std::size_t i = 0; i + 1 < timeStarts.size(); ++i) {
    if (units < timeStarts[i + 1]) {
      double fraction = static_cast<double>(units - timeStarts[i]) / (timeStarts[i + 1] - timeStarts[i]);
      return timeLefts[i] + (timeLefts[i + 1] - timeLefts[i]) * fraction;
    }
  }
  return timeRight;
}

double BarLayout::smallestGap() const {
  double smallest = barRight - inkRights.back();
  for (std::size_t i = 0; i + 1 < headLefts.size(); ++i) smallest = std::min(smallest, headLefts[i + 1] - inkRights[i]);
  return smallest;
}

std::string countLine(const Bar& bar, const CountSyllables& syllables) {
  std::string line;
  for (const auto& [position, text] : counts(bar, syllables)) line += (line.empty() ? "" : " ") + text;
  return line;
}

std::string tempoMark(const Meter& meter, int tempo) {
  bool compound = meter.beatUnit == 8 && meter.beats % 3 == 0;
  return std::string(compound ? "\xe2\x99\xaa" : "\xe2\x99\xa9") + " = " + std::to_string(tempo);
}

void drawBar(const Bar& bar, const NotationStyle& style, const std::filesystem::path& png) {
  std::string rests = restSpellingProblem(bar);
  if (!rests.empty()) throw std::runtime_error("bar not drawn: " + rests);
  const bool marked = style.highlightStep != 0;
  BarLayout layout = marked ? layoutForStep(bar, style, style.highlightStep) : layoutBar(bar, style);
  writePng(
      style.width, style.height,
      [&](cairo_t* cr) {
        double ss = layout.staffSpace;
        if (marked) drawStepBand(cr, layout, style.highlightStep);
        Engraver engraver(cr, ss, layout.staffY);
        double lineLeft = 0.3 * ss;
        engraver.drawStaffLine(lineLeft, layout.barRight);
        engraver.drawBarline(layout.barRight);
        if (style.showTimeSignature) engraver.drawTimeSignature(bar.meter, 0.6 * ss);
        engraver.drawNotes(bar.notes, starts(bar), layout.headLefts, bar.meter.beamGroupUnits());
        if (style.showCounts) drawCounts(engraver, bar, layout, style);
      },
      png);
}

PixelBox highlightBox(const Bar& bar, const NotationStyle& style, int step) {
  const BarLayout layout = layoutForStep(bar, style, step);
  const auto index = static_cast<std::size_t>(step - 1);
  const int left = std::max(0, static_cast<int>(std::floor(layout.stepLeft[index])));
  const int top = std::max(0, static_cast<int>(std::floor(layout.bandTop)));
  const int right = std::min(style.width, static_cast<int>(std::ceil(layout.stepRight[index])));
  const int bottom = std::min(style.height, static_cast<int>(std::ceil(layout.bandBottom)));
  return {left, top, right - left, bottom - top};
}

std::string highlightKey(const Bar& bar, const NotationStyle& style, int step) {
  const BarLayout layout = layoutForStep(bar, style, step);
  const auto index = static_cast<std::size_t>(step - 1);
  char key[160];
  std::snprintf(key, sizeof key, "band %.17g %.17g %.17g %.17g %.17g in %dx%d", layout.stepLeft[index],
                layout.stepRight[index], layout.bandTop, layout.bandBottom, layout.staffSpace, style.width,
                style.height);
  return key;
}

void drawHighlight(const Bar& bar, const NotationStyle& style, int step, const std::filesystem::path& png) {
  const PixelBox box = highlightBox(bar, style, step);
  const BarLayout layout = layoutBar(bar, style);
  writePng(
      box.width, box.height,
      [&](cairo_t* cr) {
        // A shift by whole pixels rasterises the band exactly as in the bar.
        cairo_translate(cr, -box.x, -box.y);
        drawStepBand(cr, layout, step);
      },
      png);
}

namespace {

// A legend group's notes laid out in staff spaces from its first head.
struct GroupLayout {
  std::vector<Note> notes;
  std::vector<int> starts;
  std::vector<double> slotStarts;
  double spaces = 0;  // from the first head's left edge to the last note's ink end
  int units = 0;
};

GroupLayout layoutGroup(const std::vector<Note>& notes) {
  GroupLayout g{notes, starts(Bar{Meter{}, notes}), {}, 0, 0};
  g.units = g.starts.back() + notes.back().units();
  int shortest = g.units;
  for (const Note& note : notes) shortest = std::min(shortest, note.units());
  std::vector<double> ink = Engraver::inkWidthsInSpaces(notes, g.starts, g.units + 1);
  // Slots widen with the square root of the length as printed music does,
  // the shortest 2.2 spaces, and never crowd the next head.
  double x = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    g.slotStarts.push_back(x);
    x += std::max(2.2 * std::sqrt(static_cast<double>(notes[i].units()) / shortest), ink[i] + kMinimumNoteGap);
  }
  g.spaces = g.slotStarts.back() + ink.back();
  return g;
}

void drawGroup(const Engraver& engraver, const GroupLayout& g, double left, double ss) {
  engraver.drawStaffLine(left - 0.7 * ss, left + (g.spaces + 0.7) * ss);
  std::vector<double> lefts;
  for (double start : g.slotStarts) lefts.push_back(left + start * ss);
  engraver.drawNotes(g.notes, g.starts, lefts, g.units + 1);
}

constexpr double kLegendGap = 2.4;  // staff spaces between two groups' staff lines' ends

// Staff spaces a row of legend groups takes across.
double rowSpaces(const std::vector<GroupLayout>& row) {
  double spaces = 0;
  for (const GroupLayout& g : row) spaces += g.spaces + 1.4;
  return spaces + kLegendGap * static_cast<double>(row.size() - 1);
}

// The groups in one row, or in two of about equal width when that lets
// them be drawn larger.
std::vector<std::vector<GroupLayout>> legendRows(const std::vector<GroupLayout>& groups, int width, int height,
                                                 double& ss) {
  auto spaceFor = [&](const std::vector<std::vector<GroupLayout>>& rows) {
    double widest = 0;
    for (const auto& row : rows) widest = std::max(widest, rowSpaces(row));
    return std::min(height / (7.5 * static_cast<double>(rows.size())), width / (widest + 1.0));
  };
  std::vector<std::vector<GroupLayout>> best{groups};
  ss = spaceFor(best);
  for (std::size_t split = 1; split < groups.size(); ++split) {
    std::vector<std::vector<GroupLayout>> rows{{groups.begin(), groups.begin() + static_cast<long>(split)},
                                               {groups.begin() + static_cast<long>(split), groups.end()}};
    if (spaceFor(rows) > ss) {
      ss = spaceFor(rows);
      best = rows;
    }
  }
  return best;
}

}  // namespace

void drawLegend(const std::vector<std::vector<Note>>& groups, int width, int height, const std::filesystem::path& png) {
  if (groups.empty()) throw std::runtime_error("no note values to draw for " + png.string());
  std::vector<GroupLayout> layouts;
  for (const std::vector<Note>& notes : groups) {
    if (notes.empty()) throw std::runtime_error("an empty legend group for " + png.string());
    layouts.push_back(layoutGroup(notes));
  }
  double ss = 0;
  std::vector<std::vector<GroupLayout>> rows = legendRows(layouts, width, height, ss);
  double rowHeight = static_cast<double>(height) / static_cast<double>(rows.size());
  writePng(
      width, height,
      [&](cairo_t* cr) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
          Engraver engraver(cr, ss, rowHeight * (static_cast<double>(r) + 0.5) + 1.6 * ss);
          double x = (width - rowSpaces(rows[r]) * ss) / 2 + 0.7 * ss;
          for (const GroupLayout& g : rows[r]) {
            drawGroup(engraver, g, x, ss);
            x += (g.spaces + 1.4 + kLegendGap) * ss;
          }
        }
      },
      png);
}

}  // namespace rs::music
