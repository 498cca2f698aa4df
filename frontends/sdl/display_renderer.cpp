/*
 * Walks the display tree depth first, painting each node before its children, so children lie over
 * their parent and later siblings over earlier ones. Positions add up in stage units on the way
 * down and turn into pixels only for a node that has a symbol. The picture and text caches are
 * told when the walk is over, so one call to draw makes one frame for them.
 */
#include "frontends/sdl/display_renderer.h"

#include <SDL.h>

#include <cmath>

#include "platform/movie.h"
#include "frontends/sdl/view_transform.h"
#include "platform/text_field.h"

namespace rs {

DisplayRenderer::DisplayRenderer(SDL_Renderer* renderer, Diagnostics& diagnostics,
                                 const std::filesystem::path& fontFolder)
    : renderer_(renderer),
      pictures_(renderer, diagnostics),
      texts_(renderer, diagnostics, fontFolder),
      shapes_(renderer) {}

void DisplayRenderer::draw(const DisplayObject& root, const ViewTransform& view) {
  // Nothing outside the stage: the letterbox bars stay clear.
  SDL_Rect stageRect{static_cast<int>(std::lround(view.offsetX())), static_cast<int>(std::lround(view.offsetY())),
                     static_cast<int>(std::lround(view.pixelWidth() - 2 * view.offsetX())),
                     static_cast<int>(std::lround(view.pixelHeight() - 2 * view.offsetY()))};
  SDL_RenderSetClipRect(renderer_, &stageRect);
  drawNode(root, {0, 0}, view);
  // The clip belongs to the shared renderer, so it is lifted here; otherwise it would also cut
  // what is drawn over the whole window afterwards.
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.endFrame();
  pictures_.endFrame();
}

void DisplayRenderer::drawNode(const DisplayObject& node, Point parentOrigin, const ViewTransform& view) {
  const Point origin{parentOrigin.x + node.position().x, parentOrigin.y + node.position().y};
  // A node without a symbol paints nothing itself, but its position still moves its children.
  if (const Symbol* symbol = node.symbol()) {
    const Point pixel = view.toPixels(origin);
    switch (node.kind()) {
      case DisplayKind::Picture: drawPicture(node, pixel, view.scale()); break;
      case DisplayKind::Text: drawText(node, pixel, view.scale()); break;
      case DisplayKind::Shape: shapes_.paint(*symbol, pixel, view.scale()); break;
      default: break;
    }
  }
  for (const auto& child : node.children()) drawNode(*child, origin, view);
}

void DisplayRenderer::drawPicture(const DisplayObject& picture, Point pixel, double scale) {
  const Symbol& symbol = *picture.symbol();
  SDL_Texture* texture = pictures_.picture(symbol);
  if (!texture) return;
  SDL_FRect place{static_cast<float>(pixel.x), static_cast<float>(pixel.y), static_cast<float>(symbol.width * scale),
                  static_cast<float>(symbol.height * scale)};
  SDL_RenderCopyF(renderer_, texture, nullptr, &place);
}

void DisplayRenderer::drawText(const DisplayObject& node, Point pixel, double scale) {
  // The cast is unchecked and relies on drawNode sending only nodes of kind Text here.
  const auto& field = static_cast<const TextField&>(node);
  const Symbol& style = *field.symbol();
  // Text is made at its final pixel size instead of being stretched: size 12 at scale 1.5 asks for
  // 18 pixels.
  const int fontPixels = static_cast<int>(std::lround(style.fontSize * scale));
  const int boxWidth = static_cast<int>(std::lround(style.width * scale));
  const int boxHeight = static_cast<int>(std::lround(style.height * scale));
  TextTexture made = texts_.text(field.text(), style, fontPixels, boxWidth, boxHeight);
  if (!made.texture) return;
  double x = pixel.x;
  // In a box 200 wide, text 150 wide moves right by 25 when centred and by 50 when right-aligned.
  if (style.align == TextAlign::Center) x += (boxWidth - made.width) / 2.0;
  if (style.align == TextAlign::Right) x += boxWidth - made.width;
  // Whole pixels keep the letters sharp; centring alone can leave half a pixel.
  SDL_FRect place{static_cast<float>(std::round(x)), static_cast<float>(std::round(pixel.y)),
                  static_cast<float>(made.width), static_cast<float>(made.height)};
  SDL_RenderCopyF(renderer_, made.texture, nullptr, &place);
}

}  // namespace rs
