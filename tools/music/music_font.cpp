#include "tools/music/music_font.h"

#include <cairo-ft.h>

#include <stdexcept>
#include <vector>

namespace rs::music {

namespace {
constexpr double kUnitsPerStaffSpace = 250.0;
}

MusicFont& MusicFont::instance() {
  // Never destroyed: cairo's font caches may hold the faces until exit.
  static MusicFont* font = new MusicFont();
  return *font;
}

MusicFont::MusicFont() {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType failed to start");
  music_ = openFace(RS_MUSIC_FONT);
  text_ = openFace(RS_COUNT_FONT);
  musicFace_ = cairo_ft_font_face_create_for_ft_face(music_, 0);
  textFace_ = cairo_ft_font_face_create_for_ft_face(text_, 0);
}

FT_Face MusicFont::openFace(const char* path) {
  FT_Face face = nullptr;
  if (FT_New_Face(library_, path, 0, &face) != 0) throw std::runtime_error(std::string("cannot open font ") + path);
  return face;
}

unsigned long MusicFont::glyph(const std::string& name) {
  auto found = glyphs_.find(name);
  if (found != glyphs_.end()) return found->second;
  std::vector<char> copy(name.begin(), name.end());
  copy.push_back('\0');
  FT_UInt index = FT_Get_Name_Index(music_, copy.data());
  if (index == 0) throw std::runtime_error("music font has no glyph " + name);
  glyphs_[name] = index;
  return index;
}

MusicFont::Box MusicFont::box(const std::string& name) {
  if (FT_Load_Glyph(music_, static_cast<FT_UInt>(glyph(name)), FT_LOAD_NO_SCALE) != 0) {
    throw std::runtime_error("cannot load glyph " + name);
  }
  const FT_Glyph_Metrics& m = music_->glyph->metrics;
  auto ss = [](FT_Pos v) { return static_cast<double>(v) / kUnitsPerStaffSpace; };
  return {ss(m.horiBearingX), ss(m.horiBearingX + m.width), ss(m.horiBearingY - m.height), ss(m.horiBearingY),
          ss(m.horiAdvance)};
}

}  // namespace rs::music
