#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {

// Draws notation on a one-line staff with the music font: everything is sized
// by the staff space, and notes sit at x positions the caller chooses.
class Engraver {
 public:
  Engraver(cairo_t* cr, double staffSpace, double staffY);

  // Width of the head (or rest) drawn for a note, in staff spaces.
  static double headWidthInSpaces(const Note& note);
  // The beam group of each note as drawNotes beams them; -1 for a note
  // drawn alone (flagged when it is an eighth or shorter).
  static std::vector<int> beamGroups(const std::vector<Note>& notes, const std::vector<int>& starts,
                                     int beamGroupUnits);
  // How far each note's ink (head or rest, dot, flag) reaches right of its
  // head's left edge, in staff spaces.
  static std::vector<double> inkWidthsInSpaces(const std::vector<Note>& notes, const std::vector<int>& starts,
                                               int beamGroupUnits);

  void drawStaffLine(double left, double right) const;
  void drawBarline(double x) const;
  // Returns the width it took.
  double drawTimeSignature(const Meter& meter, double left) const;
  void drawText(const std::string& text, double centreX, double baselineY, double size, bool strong) const;

  // Draws notes whose heads start at headLefts[i]; beamable notes that start
  // in the same stretch of beamGroupUnits are beamed together.
  void drawNotes(const std::vector<Note>& notes, const std::vector<int>& starts, const std::vector<double>& headLefts,
                 int beamGroupUnits) const;

 private:
  struct Stem {
    double x = 0;    // centre
    double top = 0;  // y of the free end
  };

  double headWidth(const Note& note) const { return headWidthInSpaces(note) * ss_; }
  void glyph(const std::string& name, double x, double y, double scale = 1.0) const;
  static std::string headGlyph(const Note& note);
  static std::string restGlyph(const Note& note);
  void drawHeadOrRest(const Note& note, double left) const;
  void drawBeams(const std::vector<Note>& notes, const std::vector<Stem>& stems, std::size_t first,
                 std::size_t last) const;
  void drawTie(double fromX, double toX) const;
  void drawTuplets(const std::vector<Note>& notes, const std::vector<double>& headLefts, const std::vector<Stem>& stems,
                   const std::vector<int>& groups) const;
  void fillRect(double x0, double y0, double x1, double y1) const;

  cairo_t* cr_;
  double ss_;
  double staffY_;
};

}  // namespace rs::music
