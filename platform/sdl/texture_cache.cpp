#include "platform/sdl/texture_cache.h"

#include <SDL.h>

#include "platform/diagnostics.h"
#include "platform/movie.h"
#include "platform/printable_text.h"
#include "platform/sdl/asset_loader.h"

namespace rs {

TextureCache::~TextureCache() {
  for (auto& [file, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

SDL_Texture* TextureCache::picture(const Symbol& symbol) {
  const std::filesystem::path& file = symbol.resolvedFile;
  auto known = textures_.find(file);
  if (known != textures_.end()) return known->second;
  ++loads_;
  std::string problem;
  SDL_Texture* texture = loadPictureTexture(renderer_, symbol, problem);
  if (!texture) diagnostics_.report("picture " + printableText(symbol.name) + ": cannot show " + problem);
  textures_.emplace(file, texture);
  return texture;
}

}  // namespace rs
