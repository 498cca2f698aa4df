#include "frontends/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "platform/diagnostics.h"
#include "platform/printable_text.h"
#include "frontends/sdl/asset_loader.h"
#include "frontends/sdl/sdl_display.h"

namespace rs {

namespace {

// Fits the stage into most of the screen's usable area, keeping its shape.
void initialSize(int stageWidth, int stageHeight, int& w, int& h) {
  w = stageWidth;
  h = stageHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  double fit = std::min({1.0, usable.w * 0.95 / stageWidth, usable.h * 0.95 / stageHeight});
  w = std::max(1, static_cast<int>(stageWidth * fit));
  h = std::max(1, static_cast<int>(stageHeight * fit));
}

// IMG_SavePNG does not see a write that fails once its buffer is handed
// to the kernel (a full disk, /dev/full); the file's own stream does, at
// its flush and close.
bool writePngTo(SDL_Surface* surface, const std::filesystem::path& file, const std::string& name, std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = "cannot write " + name + ": " + std::strerror(errno);
    return false;
  }
  SDL_RWops* stream = SDL_RWFromFP(out, SDL_FALSE);
  const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
  if (!encoded) error = "cannot write " + name + ": " + IMG_GetError();
  const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
  const int flushError = errno;
  const bool closed = std::fclose(out) == 0;
  if (encoded && (!flushed || !closed)) {
    error = "cannot write " + name + ": " + std::strerror(flushed ? errno : flushError);
  }
  return encoded && flushed && closed;
}

// A file is written under a name of its own beside its place and renamed
// there once whole, so that a failed or interrupted write leaves no
// truncated picture under the name asked for. A device (/dev/full) or a
// FIFO is written as it is.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  const std::string name = printableText(file.string(), kMaxEchoedPath);
  std::error_code ignored;
  const auto type = std::filesystem::status(file, ignored).type();
  if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
    return writePngTo(surface, file, name, error);
  }
  std::filesystem::path partial = file;
  partial += ".partial-" + std::to_string(::getpid());
  bool written = writePngTo(surface, partial, name, error);
  if (written && std::rename(partial.c_str(), file.c_str()) != 0) {
    error = "cannot write " + name + ": " + std::strerror(errno);
    written = false;
  }
  if (!written) std::filesystem::remove(partial, ignored);
  return written;
}

}  // namespace

// The display is the proof that SDL's video is up; it is not asked anything.
std::unique_ptr<SdlWindow> SdlWindow::open(const SdlDisplay&, const std::string& title, int stageWidth, int stageHeight,
                                           std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch is read from finger events; mouse events made up from touches
  // would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  int w = 0, h = 0;
  initialSize(stageWidth, stageHeight, w, h);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = std::string("no renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, stageWidth, stageHeight));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

unsigned SdlWindow::id() const { return SDL_GetWindowID(window_); }

void SdlWindow::pixelSize(int& w, int& h) const {
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
}

void SdlWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

ViewTransform SdlWindow::view() const {
  int w = 0, h = 0;
  pixelSize(w, h);
  return ViewTransform(stageWidth_, stageHeight_, w, h);
}

Point SdlWindow::windowToPixels(double x, double y) const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  pixelSize(pw, ph);
  windowSize(ww, wh);
  return {x * pw / std::max(1, ww), y * ph / std::max(1, wh)};
}

Point SdlWindow::pixelsToWindow(Point pixel) const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  pixelSize(pw, ph);
  windowSize(ww, wh);
  return {pixel.x * ww / std::max(1, pw), pixel.y * wh / std::max(1, ph)};
}

Point SdlWindow::touchToPixels(double nx, double ny) const {
  int pw = 0, ph = 0;
  pixelSize(pw, ph);
  return {nx * pw, ny * ph};
}

void SdlWindow::clear() {
  // The letterbox bars; the stage itself is painted white below the app.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  ViewTransform v = view();
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_FRect stage{static_cast<float>(v.offsetX()), static_cast<float>(v.offsetY()),
                  static_cast<float>(v.pixelWidth() - 2 * v.offsetX()),
                  static_cast<float>(v.pixelHeight() - 2 * v.offsetY())};
  SDL_RenderFillRectF(renderer_, &stage);
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

void SdlWindow::setIcon(const std::filesystem::path& png, Diagnostics& diagnostics) {
  std::string problem;
  SDL_Surface* icon = loadIconSurface(png, problem);
  if (!icon) {
    if (!problem.empty()) diagnostics.report("the window icon is left out: " + problem);
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool SdlWindow::savePng(const std::filesystem::path& file, std::string& error) const {
  int w = 0, h = 0;
  pixelSize(w, h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (!ok) error = std::string("cannot read the window: ") + SDL_GetError();
  if (ok) ok = writePng(surface, file, error);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace rs
