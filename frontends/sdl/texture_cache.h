#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/byte_budget_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rs {

class Diagnostics;
struct Symbol;

// Picture textures, made when a picture is first drawn and reused on every
// frame that shows it. A texture that a drawn frame left out is kept among
// the recently unused, up to a byte budget; beyond it the longest unused
// are let go, so what has left the display does not stay in memory. A
// file that cannot be read is reported once and then drawn as nothing.
class TextureCache {
 public:
  static constexpr std::size_t kUnusedBudgetBytes = std::size_t{1} << 20;

  TextureCache(SDL_Renderer* renderer, Diagnostics& diagnostics) : renderer_(renderer), diagnostics_(diagnostics) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the picture cannot be shown.
  SDL_Texture* picture(const Symbol& symbol);
  // Marks the end of one drawn frame: what it did not draw counts as unused.
  void endFrame();

  std::size_t size() const { return textures_.size(); }
  std::size_t bytes() const { return textures_.bytes(); }
  int loads() const { return loads_; }

 private:
  struct Destroy {
    void operator()(SDL_Texture* texture) const;
  };
  SDL_Texture* load(const Symbol& symbol);

  SDL_Renderer* renderer_;
  Diagnostics& diagnostics_;
  // Last used: the drawn frame that last showed it.
  ByteBudgetCache<std::filesystem::path, SDL_Texture*, Destroy> textures_;
  std::set<std::filesystem::path> unreadable_;
  std::uint64_t frame_ = 0;
  int loads_ = 0;
};

}  // namespace rs
