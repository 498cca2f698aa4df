#include "frontends/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/movie.h"
#include "platform/printable_text.h"
#include "frontends/sdl/asset_loader.h"

namespace rs {

namespace {

std::size_t textureBytes(SDL_Texture* texture) {
  Uint32 format = 0;
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * SDL_BYTESPERPIXEL(format);
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [file, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::picture(const Symbol& symbol) {
  const std::filesystem::path& file = symbol.resolvedFile;
  auto known = entries_.find(file);
  if (known == entries_.end()) {
    SDL_Texture* texture = load(symbol);
    if (!texture) return nullptr;
    known = entries_.emplace(file, Entry{texture, textureBytes(texture), 0}).first;
    bytes_ += known->second.bytes;
  }
  known->second.lastDrawn = frame_;
  return known->second.texture;
}

SDL_Texture* TextureCache::load(const Symbol& symbol) {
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
  std::size_t unusedBytes = 0;
  for (const auto& [file, entry] : entries_) {
    if (entry.lastDrawn != frame_) unusedBytes += entry.bytes;
  }
  if (unusedBytes > kUnusedBudgetBytes) letGoOfLongestUnused(unusedBytes);
  ++frame_;
}

void TextureCache::letGoOfLongestUnused(std::size_t unusedBytes) {
  std::vector<std::map<std::filesystem::path, Entry>::iterator> unused;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second.lastDrawn != frame_) unused.push_back(it);
  }
  std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.lastDrawn < b->second.lastDrawn; });
  for (auto it : unused) {
    if (unusedBytes <= kUnusedBudgetBytes) break;
    unusedBytes -= it->second.bytes;
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

}  // namespace rs
