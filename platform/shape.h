#pragma once

#include "platform/display_object.h"

namespace rs {

// A filled or stroked rectangle, ellipse or line from its symbol.
class Shape : public DisplayObject {
 public:
  Shape() : DisplayObject(DisplayKind::Shape) {}
  bool hasOwnArea() const override { return true; }
  double width() const override;
  double height() const override;
};

}  // namespace rs
