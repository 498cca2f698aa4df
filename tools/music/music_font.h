#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

namespace rs::music {

// The Emmentaler music font (glyphs by name) and the font for the counts,
// loaded once per process. Emmentaler's em is four staff spaces.
class MusicFont {
 public:
  static MusicFont& instance();

  unsigned long glyph(const std::string& name);
  // Glyph box in staff spaces, y up, relative to the glyph's origin.
  struct Box {
    double left, right, bottom, top, advance;
  };
  Box box(const std::string& name);

  cairo_font_face_t* musicFace() const { return musicFace_; }
  cairo_font_face_t* textFace() const { return textFace_; }

  MusicFont(const MusicFont&) = delete;
  MusicFont& operator=(const MusicFont&) = delete;

 private:
  MusicFont();
  FT_Face openFace(const char* path);

  FT_Library library_ = nullptr;
  FT_Face music_ = nullptr;
  FT_Face text_ = nullptr;
  cairo_font_face_t* musicFace_ = nullptr;
  cairo_font_face_t* textFace_ = nullptr;
  std::map<std::string, unsigned long> glyphs_;
};

}  // namespace rs::music
