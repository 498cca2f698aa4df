#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/diagnostics.h"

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

SDL_Texture* TextureCache::picture(const std::string& pictureName, const std::filesystem::path& file) {
  auto known = entries_.find(file);
  if (known == entries_.end()) {
    SDL_Texture* texture = load(pictureName, file);
    if (!texture) return nullptr;
    known = entries_.emplace(file, Entry{texture, textureBytes(texture), 0}).first;
    bytes_ += known->second.bytes;
  }
  known->second.lastDrawn = frame_;
  return known->second.texture;
}

SDL_Texture* TextureCache::load(const std::string& pictureName, const std::filesystem::path& file) {
  if (unreadable_.count(file)) return nullptr;
  ++loads_;
  SDL_Texture* texture = IMG_LoadTexture(renderer_, file.string().c_str());
  if (!texture) {
    diagnostics_.report("picture " + pictureName + ": cannot show " + file.string() + ": " + IMG_GetError());
    unreadable_.insert(file);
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
