/*
 * Turns a shape symbol into coloured triangles for SDL_RenderGeometry. Lines become one thin quad;
 * rectangles and ellipses become a polygon outline, filled as a fan, with the stroke laid over it
 * as a ring between a grown and a shrunk copy of that outline. The ring pairs the two copies by
 * index, so outline() must return the same number of points whatever the growth.
 */
#include "frontends/sdl/shape_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/movie.h"

namespace rs {

namespace {

constexpr int kCornerSegments = 8;
constexpr int kEllipseSegments = 64;

SDL_Vertex vertex(Point p, Color c) {
  return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, {c.r, c.g, c.b, c.a}, {0, 0}};
}

}  // namespace

void ShapePainter::paint(const Symbol& shape, Point origin, double scale) {
  if (shape.shape == ShapeKind::Line) {
    paintLine(shape, origin, scale);
    return;
  }
  // The stroke is centred on the shape's edge: width 3 at scale 2 is 6 pixels, 3 outside and 3
  // inside. The fill reaches the edge itself, so it is drawn first and the stroke covers its rim.
  double halfStroke = shape.stroke ? shape.strokeWidth * scale / 2 : 0;
  if (shape.fill) fillConvex(outline(shape, origin, scale, 0), *shape.fill);
  if (shape.stroke && halfStroke > 0) {
    fillRing(outline(shape, origin, scale, halfStroke), outline(shape, origin, scale, -halfStroke), *shape.stroke);
  }
}

std::vector<Point> ShapePainter::outline(const Symbol& shape, Point origin, double scale, double grow) const {
  const double w = shape.width * scale;
  const double h = shape.height * scale;
  std::vector<Point> points;
  if (shape.shape == ShapeKind::Ellipse) {
    // Clamped so that a stroke thicker than the ellipse closes its middle instead of turning the
    // inner outline inside out: width 10 shrunk by 6 gives radius 0, not -1.
    const double rx = std::max(0.0, w / 2 + grow);
    const double ry = std::max(0.0, h / 2 + grow);
    const Point centre{origin.x + w / 2, origin.y + h / 2};
    for (int i = 0; i < kEllipseSegments; ++i) {
      double angle = 2 * std::numbers::pi * i / kEllipseSegments;
      points.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return points;
  }
  // A rectangle: four corner arcs (of radius 0 when the corners are square),
  // so that the grown and shrunk outlines match point for point.
  const double radius = std::clamp(shape.cornerRadius * scale, 0.0, std::min(w, h) / 2);
  const double arc = std::max(0.0, radius + grow);
  const double left = origin.x + radius, right = origin.x + w - radius;
  const double top = origin.y + radius, bottom = origin.y + h - radius;
  // Starts at the bottom right because y grows downwards: angles from 0 to a quarter turn point
  // right and down there. Each following corner adds a quarter turn, so the points run once
  // around.
  const Point centres[4] = {{right, bottom}, {left, bottom}, {left, top}, {right, top}};
  for (int corner = 0; corner < 4; ++corner) {
    // Tests the ungrown radius, so the grown and shrunk outlines both take this branch and have 4
    // points each. An arc here would round the outside of a square corner's stroke.
    if (radius == 0) {
      // A square corner, pushed out along its diagonal.
      const double dx = corner == 0 || corner == 3 ? 1 : -1;
      const double dy = corner < 2 ? 1 : -1;
      points.push_back({centres[corner].x + grow * dx, centres[corner].y + grow * dy});
      continue;
    }
    // Both ends of the quarter turn are included, giving 9 points a corner and 36 in all; the
    // straight sides are the gaps between corners.
    for (int i = 0; i <= kCornerSegments; ++i) {
      double angle = std::numbers::pi / 2 * (corner + static_cast<double>(i) / kCornerSegments);
      points.push_back({centres[corner].x + arc * std::cos(angle), centres[corner].y + arc * std::sin(angle)});
    }
  }
  return points;
}

// Fans out from the first point, which is right only for convex outlines: four points give
// triangles 0-1-2 and 0-2-3. Fewer than three points draw nothing.
void ShapePainter::fillConvex(const std::vector<Point>& points, Color color) {
  if (points.size() < 3) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve((points.size() - 2) * 3);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    vertices.push_back(vertex(points[0], color));
    vertices.push_back(vertex(points[i], color));
    vertices.push_back(vertex(points[i + 1], color));
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void ShapePainter::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color) {
  const std::size_t n = std::min(outer.size(), inner.size());
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(n * 6);
  for (std::size_t i = 0; i < n; ++i) {
    // Wraps to 0 after the last point, which closes the ring.
    std::size_t next = (i + 1) % n;
    vertices.push_back(vertex(outer[i], color));
    vertices.push_back(vertex(outer[next], color));
    vertices.push_back(vertex(inner[i], color));
    vertices.push_back(vertex(inner[i], color));
    vertices.push_back(vertex(outer[next], color));
    vertices.push_back(vertex(inner[next], color));
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void ShapePainter::paintLine(const Symbol& shape, Point origin, double scale) {
  Color color = shape.stroke ? *shape.stroke : shape.fill ? *shape.fill : Color{};
  const Point end{origin.x + shape.width * scale, origin.y + shape.height * scale};
  const double dx = end.x - origin.x, dy = end.y - origin.y;
  const double length = std::hypot(dx, dy);
  // A line of no length has no direction, and the normal below would divide by zero.
  if (length == 0) return;
  // At least half a pixel each side, so a thin line scaled down stays one pixel wide.
  const double half = std::max(0.5, shape.strokeWidth * scale / 2);
  // Perpendicular to the line and half its thickness long: for dx 30, dy 40 and half 1 it is
  // (-0.8, 0.6).
  const Point normal{-dy / length * half, dx / length * half};
  fillConvex({{origin.x + normal.x, origin.y + normal.y},
              {end.x + normal.x, end.y + normal.y},
              {end.x - normal.x, end.y - normal.y},
              {origin.x - normal.x, origin.y - normal.y}},
             color);
}

}  // namespace rs
