#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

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
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the picture cannot be shown.
  SDL_Texture* picture(const Symbol& symbol);
  // Marks the end of one drawn frame: what it did not draw counts as unused.
  void endFrame();

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  int loads() const { return loads_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastDrawn = 0;
  };
  SDL_Texture* load(const Symbol& symbol);
  void letGoOfLongestUnused(std::size_t unusedBytes);

  SDL_Renderer* renderer_;
  Diagnostics& diagnostics_;
  std::map<std::filesystem::path, Entry> entries_;
  std::set<std::filesystem::path> unreadable_;
  std::uint64_t frame_ = 0;
  std::size_t bytes_ = 0;
  int loads_ = 0;
};

}  // namespace rs
