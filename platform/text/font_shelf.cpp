#include "platform/text/font_shelf.h"

#include <SDL_ttf.h>

namespace rs {

FontShelf::FontShelf(const std::filesystem::path& folder)
    : FontShelf(folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf") {}

FontShelf::~FontShelf() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontShelf::font(int pixels, bool bold, std::string& problem) {
  auto key = std::make_pair(pixels, bold);
  auto known = fonts_.find(key);
  if (known != fonts_.end()) return known->second;
  const std::string file = (bold ? bold_ : regular_).string();
  TTF_Font* opened = TTF_OpenFont(file.c_str(), pixels);
  if (!opened) problem = "cannot open the font " + file + ": " + TTF_GetError();
  fonts_.emplace(key, opened);
  return opened;
}

}  // namespace rs
