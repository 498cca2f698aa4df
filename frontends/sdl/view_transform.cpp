/*
 * Works out one even scale and two offsets, then applies them to points in either direction.
 */
#include "frontends/sdl/view_transform.h"

#include <algorithm>

namespace rs {

ViewTransform::ViewTransform(int stageWidth, int stageHeight, int pixelWidth, int pixelHeight)
    : stageWidth_(std::max(1, stageWidth)),
      stageHeight_(std::max(1, stageHeight)),
      pixelWidth_(std::max(1, pixelWidth)),
      pixelHeight_(std::max(1, pixelHeight)) {
  // A 640x480 stage in 1920x1080 pixels gives min(3, 2.25) = 2.25, so offsetX_ is (1920 - 1440) /
  // 2 = 240 and offsetY_ is 0.
  scale_ = std::min(static_cast<double>(pixelWidth_) / stageWidth_, static_cast<double>(pixelHeight_) / stageHeight_);
  offsetX_ = (pixelWidth_ - stageWidth_ * scale_) / 2;
  offsetY_ = (pixelHeight_ - stageHeight_ * scale_) / 2;
}

Point ViewTransform::toPixels(Point stagePoint) const {
  return {offsetX_ + stagePoint.x * scale_, offsetY_ + stagePoint.y * scale_};
}

Point ViewTransform::toStage(Point pixel) const {
  // The constructor's clamps to 1 keep scale_ above 0 for this division.
  return {(pixel.x - offsetX_) / scale_, (pixel.y - offsetY_) / scale_};
}

bool ViewTransform::insideStage(Point stagePoint) const {
  return stagePoint.x >= 0 && stagePoint.y >= 0 && stagePoint.x < stageWidth_ && stagePoint.y < stageHeight_;
}

}  // namespace rs
