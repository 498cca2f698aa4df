#pragma once

#include "platform/display_object.h"
#include "frontends/sdl/shape_painter.h"
#include "frontends/sdl/text_cache.h"
#include "frontends/sdl/texture_cache.h"

struct SDL_Renderer;

namespace rs {

class Diagnostics;
class ViewTransform;

// Draws a display tree into the window: pictures, texts and shapes in
// drawing order, each at its place on the stage mapped to window pixels.
class DisplayRenderer {
 public:
  DisplayRenderer(SDL_Renderer* renderer, Diagnostics& diagnostics, const std::filesystem::path& fontFolder);

  void draw(const DisplayObject& root, const ViewTransform& view);

  const TextureCache& pictures() const { return pictures_; }
  const TextCache& texts() const { return texts_; }

 private:
  void drawNode(const DisplayObject& node, Point stageOrigin, const ViewTransform& view);
  void drawPicture(const DisplayObject& picture, Point pixel, double scale);
  void drawText(const DisplayObject& text, Point pixel, double scale);

  SDL_Renderer* renderer_;
  TextureCache pictures_;
  TextCache texts_;
  ShapePainter shapes_;
};

}  // namespace rs
