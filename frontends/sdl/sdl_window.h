#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display_object.h"
#include "frontends/sdl/view_transform.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rs {

class Diagnostics;
class SdlDisplay;

// The app's window and its renderer, on an open display that outlives it.
// High-DPI aware: drawing happens in the window's real pixels.
class SdlWindow {
 public:
  // Opens a resizable window on the display, sized to the stage, shrunk to
  // fit the screen. Null with `error` set when there is no window or no
  // renderer.
  static std::unique_ptr<SdlWindow> open(const SdlDisplay& display, const std::string& title, int stageWidth,
                                         int stageHeight, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  unsigned id() const;

  // The stage mapped onto the drawable pixels as they are now.
  ViewTransform view() const;
  // Window coordinates (of mouse events) and normalised touch coordinates
  // to drawable pixels, and back.
  Point windowToPixels(double x, double y) const;
  Point pixelsToWindow(Point pixel) const;
  Point touchToPixels(double nx, double ny) const;

  // Shows the PNG as the window's icon (in a taskbar, a window switcher);
  // a missing file leaves the system's own.
  void setIcon(const std::filesystem::path& png, Diagnostics& diagnostics);

  void clear();
  void present();
  // Saves what has been drawn since the last clear as a PNG.
  bool savePng(const std::filesystem::path& file, std::string& error) const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int stageWidth, int stageHeight)
      : window_(window), renderer_(renderer), stageWidth_(stageWidth), stageHeight_(stageHeight) {}
  void pixelSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  int stageWidth_;
  int stageHeight_;
};

}  // namespace rs
