#include "frontends/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/diagnostics.h"
#include "platform/printable_text.h"
#include "platform/regular_file.h"
#include "frontends/sdl/asset_loader.h"
#include "frontends/sdl/text_fit.h"

namespace rs {

namespace {

// Textures unused for this many drawn frames are let go.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kCacheSoftLimit = 64;

std::uint32_t packed(Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

int wrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
  }
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* TextCache::font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  auto known = fonts_.find(key);
  if (known != fonts_.end()) return known->second;
  TTF_Font* opened = nullptr;
  if (const std::string* bytes = fontFile(bold)) {
    opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixels);
    if (!opened) diagnostics_.report("cannot open the font " + fontName(bold) + ": " + TTF_GetError());
  }
  fonts_.emplace(key, opened);
  return opened;
}

std::string TextCache::fontName(bool bold) const {
  return printableText((fontFolder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string(), kMaxEchoedPath);
}

// Read like every other file the app reads: a regular file of bounded size,
// never waited on; said once when it cannot be.
const std::string* TextCache::fontFile(bool bold) {
  auto known = fontFiles_.find(bold);
  if (known == fontFiles_.end()) {
    std::string problem;
    auto bytes =
        readRegularFile(fontFolder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), kMaxInputFileBytes, problem);
    if (!bytes) diagnostics_.report("cannot open the font " + fontName(bold) + ": " + problem);
    known = fontFiles_.emplace(bold, std::move(bytes)).first;
  }
  return known->second ? &*known->second : nullptr;
}

TextTexture TextCache::text(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels,
                            int heightPixels) {
  if (text.empty() || fontPixels <= 0 || heightPixels <= 0) return {};
  Key key{text, fontPixels, style.bold, packed(style.color), static_cast<int>(style.align), wrapPixels, heightPixels};
  auto known = entries_.find(key);
  if (known == entries_.end()) {
    known = entries_.emplace(key, Entry{render(text, style, fontPixels, wrapPixels, heightPixels), 0}).first;
  }
  known->second.lastUsed = frame_;
  return known->second.made;
}

TextTexture TextCache::render(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels,
                              int heightPixels) {
  ++renders_;
  TTF_Font* face = font(fontPixels, style.bold);
  if (!face) return {};
  TTF_SetFontWrappedAlign(face, wrappedAlign(style.align));
  SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
  const int wrap = std::max(1, wrapPixels);
  const int height = std::min(heightPixels, largestTextureSide(renderer_));
  // One line more than shows, for the wrap may place fewer characters on a
  // line than the measure does.
  const int lines = height / std::max(1, TTF_FontLineSkip(face)) + 2;
  const std::string shown = TextFit(face, wrap).prefixOfLines(text, lines);
  if (shown.empty()) return {};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, shown.c_str(), color, static_cast<Uint32>(wrap));
  if (!surface) {
    diagnostics_.report("text " + printableText(style.name) + ": cannot be drawn: " + TTF_GetError());
    return {};
  }
  TextTexture made = textureOf(surface, height);
  SDL_FreeSurface(surface);
  return made;
}

// The surface's top `heightPixels` rows (and no wider than the renderer
// takes) as a texture.
TextTexture TextCache::textureOf(SDL_Surface* surface, int heightPixels) {
  const int width = std::min(surface->w, largestTextureSide(renderer_));
  const int height = std::min(surface->h, heightPixels);
  SDL_Surface* top =
      SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, width, height, 32, surface->pitch, surface->format->format);
  if (!top) return {};
  TextTexture made{SDL_CreateTextureFromSurface(renderer_, top), width, height};
  SDL_FreeSurface(top);
  return made;
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() <= kCacheSoftLimit) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.made.texture) SDL_DestroyTexture(it->second.made.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rs
