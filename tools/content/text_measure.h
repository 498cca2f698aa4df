#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/movie.h"
#include "frontends/text/font_shelf.h"
#include "frontends/text/wrapped_text.h"

namespace rs::content {

// Measures text fields with the window's own fonts and line breaking, at
// the stage's size (one stage pixel to the pixel).
class TextMeasure {
 public:
  TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // What the window draws for `text` in a field of `width` and this font;
  // throws ContentError when the font cannot be opened.
  WrappedText::Extent measure(const std::string& text, double size, bool bold, double width);
  // The same for a text symbol of the movie, its own text and box.
  WrappedText::Extent measure(const Symbol& text) { return measure(text.text, text.fontSize, text.bold, text.width); }

 private:
  // SDL_ttf, started before the fonts open and stopped after they close.
  struct Library {
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
  };
  Library library_;
  FontShelf fonts_;
  std::map<std::tuple<std::string, int, bool, int>, WrappedText::Extent> known_;
};

}  // namespace rs::content
