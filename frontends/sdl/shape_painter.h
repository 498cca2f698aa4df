#pragma once

#include <vector>

#include "platform/display_object.h"

struct SDL_Renderer;

namespace rs {

struct Color;
struct Symbol;

// Draws a shape symbol (rectangle with optional rounded corners, ellipse,
// line) filled and stroked, as triangles in window pixels.
class ShapePainter {
 public:
  explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // `origin` is the shape's top left corner in pixels; `scale` is pixels per
  // stage unit.
  void paint(const Symbol& shape, Point origin, double scale);

 private:
  // The outline of the shape grown by `grow` on every side, as points
  // running once around it; the same shape always gives the same count.
  std::vector<Point> outline(const Symbol& shape, Point origin, double scale, double grow) const;
  void fillConvex(const std::vector<Point>& points, Color color);
  void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color);
  void paintLine(const Symbol& shape, Point origin, double scale);

  SDL_Renderer* renderer_;
};

}  // namespace rs
