#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/diagnostics.h"

namespace rs {

TextureCache::~TextureCache() {
  for (auto& [file, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

SDL_Texture* TextureCache::picture(const std::string& pictureName, const std::filesystem::path& file) {
  auto known = textures_.find(file);
  if (known != textures_.end()) return known->second;
  ++loads_;
  SDL_Texture* texture = IMG_LoadTexture(renderer_, file.string().c_str());
  if (!texture) {
    diagnostics_.report("picture " + pictureName + ": cannot show " + file.string() + ": " + IMG_GetError());
  }
  textures_.emplace(file, texture);
  return texture;
}

}  // namespace rs
