/*
 * Reads a picture, icon or sound whole into memory, judges it by its header, and only then gives
 * the bytes to SDL_image or SDL_mixer to decode. Failures come back as an empty result, with
 * `problem` naming the file in printable form. A sound takes two calls: readSoundFile checks the
 * bytes against the open device, and decodeWavChunk decodes them without checking again, so it
 * relies on that first call.
 */
#include "frontends/sdl/asset_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <optional>

#include "platform/movie.h"
#include "platform/picture_header.h"
#include "platform/printable_text.h"
#include "platform/regular_file.h"
#include "platform/sound_header.h"

namespace rs {

namespace {

std::optional<std::string> readAsset(const std::filesystem::path& file, std::string& problem) {
  auto bytes = readRegularFile(file, kMaxInputFileBytes, problem);
  if (!bytes) problem = printableText(file.string(), kMaxEchoedPath) + ": " + problem;
  return bytes;
}

}  // namespace

int largestTextureSide(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return kMaxPictureSide;
  int side = kMaxPictureSide;
  // A reported maximum of zero gives no limit, so the cap stays as it is; taking the minimum with
  // zero would refuse every picture.
  if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
  if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  return side;
}

SDL_Texture* loadPictureTexture(SDL_Renderer* renderer, const Symbol& picture, std::string& problem) {
  const auto bytes = readAsset(picture.resolvedFile, problem);
  if (!bytes) return nullptr;
  const std::string shown = printableText(picture.resolvedFile.string(), kMaxEchoedPath);
  const auto size = pngSize(*bytes);
  if (!size) {
    problem = shown + ": not a PNG picture";
    return nullptr;
  }
  // A small compressed file can declare a huge picture, so the declared size is settled before any
  // pixels are allocated.
  if (auto tooLarge = pictureSizeProblem(*size, picture.width, picture.height, largestTextureSide(renderer));
      !tooLarge.empty()) {
    problem = shown + ": " + tooLarge;
    return nullptr;
  }
  // The stream only points into `bytes`, which must stay alive until the load returns. The final 1
  // makes SDL_image close the stream, on failure too.
  SDL_Texture* texture =
      IMG_LoadTexture_RW(renderer, SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!texture) problem = shown + ": " + IMG_GetError();
  return texture;
}

SDL_Surface* loadIconSurface(const std::filesystem::path& file, std::string& problem) {
  std::error_code missing;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to be
  // reported by the read. A file that is absent leaves `problem` untouched, so callers must pass
  // it in empty to tell the two nulls apart.
  if (std::filesystem::symlink_status(file, missing).type() == std::filesystem::file_type::not_found) return nullptr;
  const auto bytes = readAsset(file, problem);
  if (!bytes) return nullptr;
  const std::string shown = printableText(file.string(), kMaxEchoedPath);
  const auto size = pngSize(*bytes);
  if (!size) {
    problem = shown + ": not a PNG picture";
    return nullptr;
  }
  if (auto tooLarge = pictureSizeProblem(*size, kMaxIconSide, kMaxIconSide, kMaxIconSide); !tooLarge.empty()) {
    problem = shown + ": " + tooLarge;
    return nullptr;
  }
  SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!icon) problem = shown + ": " + IMG_GetError();
  return icon;
}

namespace {

// What the header of the sound in `bytes` allows on the open device; empty
// when it may be decoded.
std::string decodedSizeProblem(std::string_view bytes) {
  std::string problem;
  const auto header = SoundHeader::read(bytes, problem);
  if (!header) return problem;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return "the sound device is not open";
  // SDL_mixer converts a chunk to the device's format, so the decoded size depends on the device
  // as well as the file: 8-bit mono at 22050 Hz grows eightfold on a 16-bit stereo device at 44100
  // Hz.
  return header->sizeProblem(rate, channels, SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace

std::optional<std::string> readSoundFile(const std::filesystem::path& file, std::string& problem) {
  auto bytes = readAsset(file, problem);
  if (!bytes) return std::nullopt;
  if (std::string tooLarge = decodedSizeProblem(*bytes); !tooLarge.empty()) {
    problem = printableText(file.string(), kMaxEchoedPath) + ": " + tooLarge;
    return std::nullopt;
  }
  return bytes;
}

Mix_Chunk* decodeWavChunk(const std::string& bytes, const std::filesystem::path& file, std::string& problem) {
  // The chunk holds its own converted samples, so `bytes` may go once this returns; the caller
  // frees the chunk.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) problem = printableText(file.string(), kMaxEchoedPath) + ": " + Mix_GetError();
  return chunk;
}

}  // namespace rs
