#include "frontends/sdl/text_fit.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace rs {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The bytes of the first `characters` characters of `text`.
std::size_t bytesOf(std::string_view text, int characters) {
  std::size_t at = 0;
  for (int i = 0; i < characters && at < text.size(); ++i) {
    ++at;
    while (at < text.size() && isContinuation(text[at])) ++at;
  }
  return at;
}

}  // namespace

std::size_t TextFit::fittingBytes(std::string_view line) const {
  // Measuring stops at the width, so a long line costs what one line holds;
  // what a line can hold is far less than the text it is cut from.
  const std::string piece(line.substr(0, std::min<std::size_t>(line.size(), 4096)));
  int extent = 0, count = 0;
  if (TTF_MeasureUTF8(font_, piece.c_str(), width_, &extent, &count) != 0) count = 0;
  return std::max<std::size_t>(1, bytesOf(piece, std::max(1, count)));
}

std::string TextFit::prefixOfLines(std::string_view text, int lines) const {
  std::size_t at = 0;
  for (int line = 0; line < lines && at < text.size(); ++line) {
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    const std::size_t taken = fittingBytes(text.substr(at, lineEnd - at));
    at = at + taken >= lineEnd ? lineEnd + 1 : at + taken;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return std::string(text.substr(0, std::min(at, text.size())));
}

}  // namespace rs
