/*
 * Draws wrapped text with SDL_ttf, and measures a text by drawing it and reading the surface's
 * size, so both break lines alike.
 */
#include "frontends/text/wrapped_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace rs {

namespace {

int wrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

SDL_Surface* WrappedText::render(TTF_Font* font, const std::string& text, TextAlign align, Color color,
                                 int wrapPixels) {
  TTF_SetFontWrappedAlign(font, wrappedAlign(align));
  SDL_Color c{color.r, color.g, color.b, color.a};
  // A wrap width of 0 would make SDL_ttf break only at newlines, hence at least 1.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(std::max(1, wrapPixels)));
}

WrappedText::Extent WrappedText::measure(TTF_Font* font, const std::string& text, int wrapPixels) {
  if (text.empty()) return {};
  SDL_Surface* surface = render(font, text, TextAlign::Left, Color{255, 255, 255, 255}, wrapPixels);
  if (!surface) return {};
  Extent extent{surface->w, surface->h, 1};
  SDL_FreeSurface(surface);
  // Every line after the first adds one line skip to the font's height.
  const int skip = std::max(1, TTF_FontLineSkip(font));
  // With a font height of 24, a line skip of 28 and a surface 80 high, (80 - 24) / 28 is 2, so the
  // text has 3 lines.
  extent.lines =
      1 + static_cast<int>(std::lround(std::max(0, extent.height - TTF_FontHeight(font)) / static_cast<double>(skip)));
  return extent;
}

}  // namespace rs
