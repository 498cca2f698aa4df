#pragma once

#include <string>

#include "platform/movie.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rs {

// A text field as the window draws it: the text in one font, broken into
// lines at `wrapPixels` (and at each "\n"), each line aligned as the field
// says. The window's drawing and the content validator's measuring both go
// through here, so what the validator measures is what the learner sees.
class WrappedText {
 public:
  struct Extent {
    int width = 0;
    int height = 0;
    int lines = 0;
  };

  // A new surface the caller frees, or null (TTF_GetError says why).
  static SDL_Surface* render(TTF_Font* font, const std::string& text, TextAlign align, Color color, int wrapPixels);
  // The size of what render draws and its number of lines; all 0 for an
  // empty text.
  static Extent measure(TTF_Font* font, const std::string& text, int wrapPixels);
};

}  // namespace rs
