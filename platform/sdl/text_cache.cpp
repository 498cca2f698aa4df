#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/diagnostics.h"
#include "platform/text/wrapped_text.h"

namespace rs {

namespace {

// Textures unused for this many drawn frames are let go.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kCacheSoftLimit = 64;

std::uint32_t packed(Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
  }
}

TTF_Font* TextCache::font(int pixels, bool bold) {
  std::string problem;
  TTF_Font* found = fonts_.font(pixels, bold, problem);
  if (!problem.empty()) diagnostics_.report(problem);
  return found;
}

TextTexture TextCache::text(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels) {
  if (text.empty() || fontPixels <= 0) return {};
  Key key{text, fontPixels, style.bold, packed(style.color), static_cast<int>(style.align), wrapPixels};
  auto known = entries_.find(key);
  if (known == entries_.end()) {
    known = entries_.emplace(key, Entry{render(text, style, fontPixels, wrapPixels), 0}).first;
  }
  known->second.lastUsed = frame_;
  return known->second.made;
}

TextTexture TextCache::render(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels) {
  ++renders_;
  TTF_Font* face = font(fontPixels, style.bold);
  if (!face) return {};
  SDL_Surface* surface = WrappedText::render(face, text, style.align, style.color, wrapPixels);
  if (!surface) {
    diagnostics_.report("text " + style.name + ": cannot be drawn: " + TTF_GetError());
    return {};
  }
  TextTexture made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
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
