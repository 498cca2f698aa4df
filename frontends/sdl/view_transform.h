#pragma once

#include "platform/display_object.h"

namespace rs {

// Maps the movie's stage onto the window's drawable pixels: scaled evenly to
// fit, centred, with bars on the two sides that are left over.
class ViewTransform {
 public:
  ViewTransform() = default;
  ViewTransform(int stageWidth, int stageHeight, int pixelWidth, int pixelHeight);

  double scale() const { return scale_; }
  double offsetX() const { return offsetX_; }
  double offsetY() const { return offsetY_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  Point toPixels(Point stagePoint) const;
  Point toStage(Point pixel) const;
  bool insideStage(Point stagePoint) const;

 private:
  int stageWidth_ = 1;
  int stageHeight_ = 1;
  int pixelWidth_ = 1;
  int pixelHeight_ = 1;
  double scale_ = 1;
  double offsetX_ = 0;
  double offsetY_ = 0;
};

}  // namespace rs
