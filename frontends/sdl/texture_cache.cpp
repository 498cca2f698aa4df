/*
 * Hands out one texture per picture file: picture looks the file up, load fills a miss or
 * remembers the failure, and endFrame trims what the frame left out before it starts the next
 * count.
 */
#include "frontends/sdl/texture_cache.h"

#include <SDL.h>

#include "platform/diagnostics.h"
#include "platform/movie.h"
#include "platform/printable_text.h"
#include "frontends/sdl/asset_loader.h"

namespace rs {

namespace {

std::size_t textureBytes(SDL_Texture* texture) {
  Uint32 format = 0;
  int width = 0, height = 0;
  // A texture that cannot be queried counts as 0 bytes against the budget.
  if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * SDL_BYTESPERPIXEL(format);
}

}  // namespace

void TextureCache::Destroy::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SDL_Texture* TextureCache::picture(const Symbol& symbol) {
  const std::filesystem::path& file = symbol.resolvedFile;
  auto* known = textures_.find(file);
  if (!known) {
    SDL_Texture* texture = load(symbol);
    if (!texture) return nullptr;
    known = &textures_.add(file, texture, textureBytes(texture), frame_);
  }
  known->lastUsed = frame_;
  return known->value;
}

SDL_Texture* TextureCache::load(const Symbol& symbol) {
  // Failures never enter textures_, so without this check a bad file would be read again on every
  // frame that shows it.
  if (unreadable_.count(symbol.resolvedFile)) return nullptr;
  ++loads_;
  std::string problem;
  SDL_Texture* texture = loadPictureTexture(renderer_, symbol, problem);
  if (!texture) {
    diagnostics_.report("picture " + printableText(symbol.name) + ": cannot show " + problem);
    unreadable_.insert(symbol.resolvedFile);
  }
  return texture;
}

void TextureCache::endFrame() {
  // Trimming comes before the counter moves on; otherwise even the pictures just drawn would count
  // as unused.
  textures_.keepUnusedWithin(
      kUnusedBudgetBytes, [this](const auto& slot) { return slot.lastUsed != frame_; },
      [](const auto&) { return true; });
  ++frame_;
}

}  // namespace rs
