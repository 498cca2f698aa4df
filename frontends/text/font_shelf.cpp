/*
 * Opens fonts on first request and remembers successes and failures alike: font looks up the size
 * and weight, and fileBytes supplies the file's contents, read once per weight and shared by its
 * sizes.
 */
#include "frontends/text/font_shelf.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/printable_text.h"
#include "platform/regular_file.h"

namespace rs {

FontShelf::FontShelf(const std::filesystem::path& folder)
    : FontShelf(folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf") {}

FontShelf::~FontShelf() {
  // The faces are closed here, before files_ is destroyed, because they read from its bytes.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontShelf::font(int pixels, bool bold, std::string& problem) {
  auto key = std::make_pair(pixels, bold);
  auto known = fonts_.find(key);
  if (known != fonts_.end()) return known->second;
  TTF_Font* opened = nullptr;
  if (const std::string* bytes = fileBytes(bold, problem)) {
    // SDL_RWFromConstMem does not copy, but a map entry keeps its address, so the bytes stay valid
    // for the face; the 1 has SDL_ttf close the stream.
    opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixels);
    if (!opened) problem = "cannot open the font " + fileName(bold) + ": " + TTF_GetError();
  }
  fonts_.emplace(key, opened);
  return opened;
}

const std::string* FontShelf::fileBytes(bool bold, std::string& problem) {
  auto known = files_.find(bold);
  if (known == files_.end()) {
    std::string why;
    auto bytes = readRegularFile(bold ? bold_ : regular_, kMaxInputFileBytes, why);
    if (!bytes) problem = "cannot open the font " + fileName(bold) + ": " + why;
    known = files_.emplace(bold, std::move(bytes)).first;
  }
  return known->second ? &*known->second : nullptr;
}

std::string FontShelf::fileName(bool bold) const {
  return printableText((bold ? bold_ : regular_).string(), kMaxEchoedPath);
}

}  // namespace rs
