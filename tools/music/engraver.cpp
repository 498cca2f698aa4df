#include "tools/music/engraver.h"

#include <algorithm>
#include <cmath>

#include "tools/music/music_font.h"

namespace rs::music {

namespace {

// Proportions of printed music, in staff spaces.
constexpr double kStaffLine = 0.11;
constexpr double kBarline = 0.16;
constexpr double kStem = 0.13;
constexpr double kStemLength = 3.5;
constexpr double kFlaggedSixteenthStem = 3.9;
constexpr double kStemFoot = 0.2;
constexpr double kBeam = 0.48;
constexpr double kBeamStep = 0.75;
constexpr double kDotGap = 0.3;
constexpr double kTupletScale = 0.6;

bool beamable(const Note& note) { return !note.rest && note.value >= 8; }
std::string flagGlyph(const Note& note) { return note.value >= 16 ? "flags.u4" : "flags.u3"; }
int beamCount(const Note& note) { return note.value >= 16 ? 2 : 1; }

}  // namespace

Engraver::Engraver(cairo_t* cr, double staffSpace, double staffY) : cr_(cr), ss_(staffSpace), staffY_(staffY) {
  cairo_set_source_rgb(cr_, 0.08, 0.08, 0.10);
}

std::string Engraver::headGlyph(const Note& note) {
  return note.value == 1 ? "noteheads.s0" : note.value == 2 ? "noteheads.s1" : "noteheads.s2";
}

std::string Engraver::restGlyph(const Note& note) {
  switch (note.value) {
    case 1: return "rests.0";
    case 2: return "rests.1";
    case 4: return "rests.2";
    case 8: return "rests.3";
    default: return "rests.4";
  }
}

double Engraver::headWidthInSpaces(const Note& note) {
  MusicFont::Box box = MusicFont::instance().box(note.rest ? restGlyph(note) : headGlyph(note));
  return box.right - std::min(0.0, box.left);
}

void Engraver::glyph(const std::string& name, double x, double y, double scale) const {
  MusicFont& font = MusicFont::instance();
  cairo_set_font_face(cr_, font.musicFace());
  cairo_set_font_size(cr_, 4.0 * ss_ * scale);
  cairo_glyph_t g{font.glyph(name), x, y};
  cairo_show_glyphs(cr_, &g, 1);
}

void Engraver::fillRect(double x0, double y0, double x1, double y1) const {
  cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr_);
}

void Engraver::drawStaffLine(double left, double right) const {
  fillRect(left, staffY_ - kStaffLine * ss_ / 2, right, staffY_ + kStaffLine * ss_ / 2);
}

void Engraver::drawBarline(double x) const { fillRect(x - kBarline * ss_, staffY_ - 2 * ss_, x, staffY_ + 2 * ss_); }

double Engraver::drawTimeSignature(const Meter& meter, double left) const {
  static const char* const kDigits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  MusicFont& font = MusicFont::instance();
  std::string upper = kDigits[meter.beats % 10];
  std::string lower = kDigits[meter.beatUnit % 10];
  double upperWidth = font.box(upper).advance * ss_;
  double lowerWidth = font.box(lower).advance * ss_;
  double width = std::max(upperWidth, lowerWidth);
  glyph(upper, left + (width - upperWidth) / 2, staffY_);
  glyph(lower, left + (width - lowerWidth) / 2, staffY_ + 2 * ss_);
  return width;
}

void Engraver::drawText(const std::string& text, double centreX, double baselineY, double size, bool strong) const {
  cairo_save(cr_);
  cairo_set_font_face(cr_, MusicFont::instance().textFace());
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, text.c_str(), &extents);
  if (!strong) cairo_set_source_rgb(cr_, 0.42, 0.42, 0.46);
  cairo_move_to(cr_, centreX - extents.x_bearing - extents.width / 2, baselineY);
  cairo_show_text(cr_, text.c_str());
  cairo_restore(cr_);
}

std::vector<int> Engraver::beamGroups(const std::vector<Note>& notes, const std::vector<int>& starts,
                                      int beamGroupUnits) {
  // A run of eighths and shorter (rests included) within one beam group;
  // rests at its ends stand apart, rests inside lie under the beam.
  std::vector<int> groups(notes.size(), -1);
  int next = 0;
  std::size_t i = 0;
  while (i < notes.size()) {
    if (notes[i].value < 8) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < notes.size() && notes[j].value >= 8 && starts[j] / beamGroupUnits == starts[i] / beamGroupUnits &&
           notes[j].tuplet == notes[i].tuplet && !notes[j].tupletStart) {
      ++j;
    }
    std::size_t first = i;
    std::size_t last = j - 1;
    while (first < last && notes[first].rest) ++first;
    while (last > first && notes[last].rest) --last;
    if (beamable(notes[first]) && beamable(notes[last]) && first < last) {
      for (std::size_t k = first; k <= last; ++k) groups[k] = next;
      ++next;
    }
    i = j;
  }
  return groups;
}

std::vector<double> Engraver::inkWidthsInSpaces(const std::vector<Note>& notes, const std::vector<int>& starts,
                                                int beamGroupUnits) {
  MusicFont& font = MusicFont::instance();
  std::vector<int> groups = beamGroups(notes, starts, beamGroupUnits);
  std::vector<double> widths;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const Note& note = notes[i];
    double head = headWidthInSpaces(note);
    double width = head;
    if (note.dots == 1) width = head + kDotGap + font.box("dots.dot").right;
    if (groups[i] < 0 && !note.rest && note.value >= 8) {
      width = std::max(width, head - kStem + font.box(flagGlyph(note)).right);
    }
    widths.push_back(width);
  }
  return widths;
}

void Engraver::drawHeadOrRest(const Note& note, double left) const {
  MusicFont& font = MusicFont::instance();
  std::string name = note.rest ? restGlyph(note) : headGlyph(note);
  MusicFont::Box box = font.box(name);
  double x = left - std::min(0.0, box.left) * ss_;
  glyph(name, x, staffY_);
  if (note.dots == 1) {
    double dotX = x + box.right * ss_ + kDotGap * ss_;
    glyph("dots.dot", dotX, staffY_ - 0.5 * ss_);
  }
}

void Engraver::drawNotes(const std::vector<Note>& notes, const std::vector<int>& starts,
                         const std::vector<double>& headLefts, int beamGroupUnits) const {
  std::vector<int> groups = beamGroups(notes, starts, beamGroupUnits);
  std::vector<Stem> stems(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const Note& note = notes[i];
    drawHeadOrRest(note, headLefts[i]);
    if (note.rest || note.value == 1) continue;
    Stem& stem = stems[i];
    stem.x = headLefts[i] + headWidth(note) - kStem * ss_ / 2;
    bool flagged = groups[i] < 0 && note.value >= 8;
    stem.top = staffY_ - (flagged && note.value >= 16 ? kFlaggedSixteenthStem : kStemLength) * ss_;
    fillRect(stem.x - kStem * ss_ / 2, stem.top, stem.x + kStem * ss_ / 2, staffY_ - kStemFoot * ss_);
    if (flagged) glyph(flagGlyph(note), stem.x - kStem * ss_ / 2, stem.top);
  }
  for (std::size_t i = 0; i < notes.size();) {
    if (groups[i] < 0) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < notes.size() && groups[last + 1] == groups[i]) ++last;
    drawBeams(notes, stems, i, last);
    i = last + 1;
  }
  for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
    if (notes[i].tieToNext) {
      drawTie(headLefts[i] + headWidth(notes[i]) * 0.65, headLefts[i + 1] + headWidth(notes[i + 1]) * 0.35);
    }
  }
  drawTuplets(notes, headLefts, stems, groups);
}

void Engraver::drawBeams(const std::vector<Note>& notes, const std::vector<Stem>& stems, std::size_t first,
                         std::size_t last) const {
  double top = staffY_ - kStemLength * ss_;
  double half = kStem * ss_ / 2;
  fillRect(stems[first].x - half, top, stems[last].x + half, top + kBeam * ss_);
  std::vector<std::size_t> sounding;
  for (std::size_t k = first; k <= last; ++k) {
    if (!notes[k].rest) sounding.push_back(k);
  }
  double secondTop = top + kBeamStep * ss_;
  for (std::size_t n = 0; n < sounding.size(); ++n) {
    std::size_t k = sounding[n];
    if (beamCount(notes[k]) < 2) continue;
    bool right = n + 1 < sounding.size() && beamCount(notes[sounding[n + 1]]) >= 2 && sounding[n + 1] == k + 1;
    bool left = n > 0 && beamCount(notes[sounding[n - 1]]) >= 2 && sounding[n - 1] + 1 == k;
    if (right) {
      fillRect(stems[k].x - half, secondTop, stems[sounding[n + 1]].x + half, secondTop + kBeam * ss_);
    } else if (!left) {
      bool pointsRight = n == 0;
      std::size_t neighbour = pointsRight ? sounding[n + 1] : sounding[n - 1];
      double length = std::min(1.1 * ss_, std::abs(stems[neighbour].x - stems[k].x) / 2);
      double from = pointsRight ? stems[k].x - half : stems[k].x - length;
      double to = pointsRight ? stems[k].x + length : stems[k].x + half;
      fillRect(from, secondTop, to, secondTop + kBeam * ss_);
    }
  }
}

void Engraver::drawTie(double fromX, double toX) const {
  double y = staffY_ + 0.55 * ss_;
  double length = toX - fromX;
  double depth = std::min(0.9 * ss_, 0.3 * ss_ + 0.08 * length);
  double thickness = 0.17 * ss_;
  cairo_move_to(cr_, fromX, y);
  cairo_curve_to(cr_, fromX + length / 4, y + depth + thickness, toX - length / 4, y + depth + thickness, toX, y);
  cairo_curve_to(cr_, toX - length / 4, y + depth - thickness, fromX + length / 4, y + depth - thickness, fromX, y);
  cairo_close_path(cr_);
  cairo_fill(cr_);
}

void Engraver::drawTuplets(const std::vector<Note>& notes, const std::vector<double>& headLefts,
                           const std::vector<Stem>& stems, const std::vector<int>& groups) const {
  MusicFont& font = MusicFont::instance();
  MusicFont::Box three = font.box("three");
  double numberWidth = three.advance * kTupletScale * ss_;
  double numberHeight = three.top * kTupletScale * ss_;
  for (std::size_t first = 0; first < notes.size(); ++first) {
    if (!notes[first].tupletStart) continue;
    std::size_t last = first;
    while (last + 1 < notes.size() && notes[last + 1].tuplet == 3 && !notes[last + 1].tupletStart) ++last;
    bool oneBeam = groups[first] >= 0 && groups[first] == groups[last];
    if (oneBeam) {
      double centre = (stems[first].x + stems[last].x) / 2;
      glyph("three", centre - numberWidth / 2, staffY_ - (kStemLength + 0.35) * ss_, kTupletScale);
      continue;
    }
    double y = staffY_ - 4.6 * ss_;
    double left = headLefts[first];
    double right = stems[last].x > 0 ? stems[last].x : headLefts[last] + headWidth(notes[last]);
    double centre = (left + right) / 2;
    double gap = numberWidth * 0.8 + 0.2 * ss_;
    double line = 0.1 * ss_;
    fillRect(left, y, centre - gap, y + line);
    fillRect(centre + gap, y, right, y + line);
    fillRect(left, y, left + line, y + 0.6 * ss_);
    fillRect(right - line, y, right, y + 0.6 * ss_);
    glyph("three", centre - numberWidth / 2, y + numberHeight / 2, kTupletScale);
  }
}

}  // namespace rs::music
