#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct Mix_Chunk;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rs {

struct Symbol;

// The widest and tallest texture `renderer` makes, and at most
// kMaxPictureSide.
int largestTextureSide(SDL_Renderer* renderer);

// Pictures and sounds read from their files for the desktop. Only regular
// files of bounded size are read, and a picture's size is checked from its
// header before it is decoded. Null, with `problem` set, when the file
// cannot be shown or played.
SDL_Texture* loadPictureTexture(SDL_Renderer* renderer, const Symbol& picture, std::string& problem);
// A sound file's bytes, once its header allows it on the open device.
std::optional<std::string> readSoundFile(const std::filesystem::path& file, std::string& problem);
// A WAV sound read by readSoundFile, decoded whole.
Mix_Chunk* decodeWavChunk(const std::string& bytes, const std::filesystem::path& file, std::string& problem);

// The largest window icon read; desktops show icons of 16 to 512 pixels.
inline constexpr int kMaxIconSide = 1024;
// The window icon, read with the same checks as every picture (of at most
// kMaxIconSide a side). Null with `problem` set when it cannot be used; null
// with `problem` empty when there is no file at all.
SDL_Surface* loadIconSurface(const std::filesystem::path& file, std::string& problem);

}  // namespace rs
