#pragma once

#include <filesystem>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace rs {

class Diagnostics;
struct Symbol;

// Picture textures, made once per file and reused on every frame. A file
// that cannot be read is reported once and then drawn as nothing.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Diagnostics& diagnostics)
      : renderer_(renderer), diagnostics_(diagnostics) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the picture cannot be shown.
  SDL_Texture* picture(const Symbol& symbol);
  std::size_t size() const { return textures_.size(); }
  int loads() const { return loads_; }

 private:
  SDL_Renderer* renderer_;
  Diagnostics& diagnostics_;
  std::map<std::filesystem::path, SDL_Texture*> textures_;
  int loads_ = 0;
};

}  // namespace rs
