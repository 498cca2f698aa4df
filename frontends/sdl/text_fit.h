#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace rs {

// How much of a text could show on a number of lines of one width in one
// font: measured a line at a time, so that the cost is that of the lines,
// not of the whole text, however long it is.
class TextFit {
 public:
  TextFit(TTF_Font* font, int widthPixels) : font_(font), width_(widthPixels) {}
  // The beginning of `text` that fills at most `lines` lines: each line as
  // many characters as fit its width (at least one), ending early at a line
  // break; the blanks a line ends on are taken with it.
  std::string prefixOfLines(std::string_view text, int lines) const;

 private:
  // The bytes of the characters of `line` that fit the width, at least one
  // character's.
  std::size_t fittingBytes(std::string_view line) const;

  TTF_Font* font_;
  int width_;
};

}  // namespace rs
