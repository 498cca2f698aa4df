#include "tools/content/text_measure.h"

#include <SDL_ttf.h>

#include <cmath>

#include "tools/content/content_error.h"

namespace rs::content {

TextMeasure::Library::Library() {
  if (TTF_Init() != 0) throw ContentError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextMeasure::Library::~Library() { TTF_Quit(); }

TextMeasure::TextMeasure() : fonts_(RS_TEXT_FONT, RS_TEXT_FONT_BOLD) {}

WrappedText::Extent TextMeasure::measure(const std::string& text, double size, bool bold, double width) {
  // As the window rounds them at one stage pixel to the pixel.
  const int pixels = static_cast<int>(std::lround(size));
  const int wrap = static_cast<int>(std::lround(width));
  auto key = std::make_tuple(text, pixels, bold, wrap);
  if (auto known = known_.find(key); known != known_.end()) return known->second;
  std::string problem;
  TTF_Font* font = fonts_.font(pixels, bold, problem);
  if (!font) throw ContentError(problem.empty() ? "the text font cannot be opened" : problem);
  return known_[key] = WrappedText::measure(font, text, wrap);
}

}  // namespace rs::content
