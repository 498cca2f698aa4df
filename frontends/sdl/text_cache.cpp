/*
 * Turns texts into textures and keeps them between frames. A request enters through text, which
 * looks up a key of what shapes the picture; on a miss, render gets a font, cuts the text to the
 * lines that can show, draws them to a surface and has its top rows made into a texture. endFrame
 * advances the counter that dates each use and lets old entries go, so it has to run once per
 * drawn frame.
 */
#include "frontends/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/diagnostics.h"
#include "platform/printable_text.h"
#include "frontends/sdl/asset_loader.h"
#include "frontends/sdl/text_fit.h"
#include "frontends/text/wrapped_text.h"

namespace rs {

namespace {

// Textures unused for this many drawn frames are let go.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kCacheSoftLimit = 64;

std::uint32_t packed(Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

std::size_t textureBytes(const TextTexture& made) {
  return static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height) * 4;
}

}  // namespace

void TextCache::Destroy::operator()(const TextTexture& made) const {
  if (made.texture) SDL_DestroyTexture(made.texture);
}

TextCache::~TextCache() = default;

TTF_Font* TextCache::font(int pixels, bool bold) {
  std::string problem;
  TTF_Font* found = fonts_.font(pixels, bold, problem);
  if (!problem.empty()) diagnostics_.report(problem);
  return found;
}

TextTexture TextCache::text(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels,
                            int heightPixels) {
  if (text.empty() || fontPixels <= 0 || heightPixels <= 0) return {};
  // The style's name is left out, so symbols that differ only in name share one texture.
  Key key{text, fontPixels, style.bold, packed(style.color), static_cast<int>(style.align), wrapPixels, heightPixels};
  auto* known = texts_.find(key);
  if (!known) {
    // A failed render is kept too, as an empty texture, so it is not tried and reported again on
    // the next frame.
    const TextTexture made = render(text, style, fontPixels, wrapPixels, heightPixels);
    known = &texts_.add(key, made, textureBytes(made), frame_);
  }
  known->lastUsed = frame_;
  return known->value;
}

TextTexture TextCache::render(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels,
                              int heightPixels) {
  ++renders_;
  TTF_Font* face = font(fontPixels, style.bold);
  if (!face) return {};
  const int wrap = std::max(1, wrapPixels);
  const int height = std::min(heightPixels, largestTextureSide(renderer_));
  // One line more than shows, for the wrap may place fewer characters on a
  // line than the measure does.
  const int lines = height / std::max(1, TTF_FontLineSkip(face)) + 2;
  // With a height of 50 and a line skip of 20, 50 / 20 + 2 gives 4 lines: two whole ones, the one
  // cut off at the bottom and the spare.
  const std::string shown = TextFit(face, wrap).prefixOfLines(text, lines);
  if (shown.empty()) return {};
  SDL_Surface* surface = WrappedText::render(face, shown, style.align, style.color, wrap);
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
  // This surface borrows the pixels of `surface` rather than copying them, so `surface` may be
  // freed only once the texture is made, as render does.
  SDL_Surface* top =
      SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, width, height, 32, surface->pitch, surface->format->format);
  if (!top) return {};
  TextTexture made{SDL_CreateTextureFromSurface(renderer_, top), width, height};
  SDL_FreeSurface(top);
  return made;
}

void TextCache::endFrame() {
  // A text drawn in the frame just ended is now 1 frame old and stays; one last drawn 121 frames
  // ago may go.
  ++frame_;
  if (texts_.size() <= kCacheSoftLimit) return;
  // Beyond the soft limit, nothing unused for kKeepFrames is kept.
  texts_.keepUnusedWithin(
      0, [this](const auto& slot) { return frame_ - slot.lastUsed > kKeepFrames; }, [](const auto&) { return true; });
}

}  // namespace rs
