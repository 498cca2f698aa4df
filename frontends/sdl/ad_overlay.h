#pragma once

#include "platform/display_object.h"
#include "frontends/sdl/shape_painter.h"
#include "frontends/sdl/text_cache.h"

struct SDL_Renderer;

namespace rs {

class Diagnostics;
class LocalAdNetwork;
class ViewTransform;

// What the local ad network shows over the app: the banner strip across the
// top of the window and the interstitial over the whole window, with its
// close control and the control that leaves the app through the ad. While
// the interstitial shows it takes every press.
class AdOverlay {
 public:
  struct Area {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  };
  enum class Control { None, Banner, Close, Leave, Backdrop };

  AdOverlay(SDL_Renderer* renderer, Diagnostics& diagnostics, LocalAdNetwork& network,
            const std::filesystem::path& fontFolder);

  void draw(const ViewTransform& view);
  // Changes whenever what the overlay shows changes.
  int drawState() const;

  // Pointer input in window pixels. True when the overlay took it; the app
  // below then never sees it.
  bool pointerDown(Point pixel, const ViewTransform& view);
  bool pointerUp(Point pixel, const ViewTransform& view);

  // The parts' places in window pixels.
  static Area bannerArea(const ViewTransform& view);
  static Area closeArea(const ViewTransform& view);
  static Area leaveArea(const ViewTransform& view);

 private:
  Control controlAt(Point pixel, const ViewTransform& view) const;
  void fill(const Area& area, Color color);
  void label(const std::string& text, const Area& area, double points, const ViewTransform& view, Color color);
  void drawBanner(const ViewTransform& view);
  void drawInterstitial(const ViewTransform& view);

  SDL_Renderer* renderer_;
  LocalAdNetwork& network_;
  TextCache texts_;
  ShapePainter shapes_;
  Control pressed_ = Control::None;
};

}  // namespace rs
