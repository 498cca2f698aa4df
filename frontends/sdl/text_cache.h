#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/byte_budget_cache.h"
#include "platform/movie.h"
#include "frontends/text/font_shelf.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace rs {

class Diagnostics;

// A text rendered to a texture at the size it is shown in pixels.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Text textures, made once per text, style and pixel size and reused while
// they are shown. Texts not drawn for a while are let go, so a changing
// score does not pile up textures.
class TextCache {
 public:
  // The fonts are DejaVuSans.ttf and DejaVuSans-Bold.ttf in `fontFolder`.
  TextCache(SDL_Renderer* renderer, Diagnostics& diagnostics, std::filesystem::path fontFolder)
      : renderer_(renderer), diagnostics_(diagnostics), fonts_(fontFolder) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `style` gives size, weight, colour and alignment; the text wraps at
  // `wrapPixels`, and only the lines that show in `heightPixels` (and in the
  // renderer's largest texture) are drawn, so a text costs what its box
  // holds however long it is. An empty texture when there is nothing to draw.
  TextTexture text(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels, int heightPixels);
  // Marks the end of one drawn frame; drops what has not been used lately.
  void endFrame();
  std::size_t size() const { return texts_.size(); }
  int renders() const { return renders_; }

 private:
  using Key = std::tuple<std::string, int, bool, std::uint32_t, int, int, int>;
  struct Destroy {
    void operator()(const TextTexture& made) const;
  };
  TTF_Font* font(int pixels, bool bold);
  TextTexture render(const std::string& text, const Symbol& style, int fontPixels, int wrapPixels, int heightPixels);
  TextTexture textureOf(SDL_Surface* surface, int heightPixels);

  SDL_Renderer* renderer_;
  Diagnostics& diagnostics_;
  // Last used: the drawn frame that last showed it.
  ByteBudgetCache<Key, TextTexture, Destroy> texts_;
  FontShelf fonts_;
  std::uint64_t frame_ = 0;
  int renders_ = 0;
};

}  // namespace rs
