#pragma once

#include "platform/display_object.h"

namespace rs {

// A bitmap from the movie's folder, drawn at its symbol's size.
class Picture : public DisplayObject {
 public:
  Picture() : DisplayObject(DisplayKind::Picture) {}
  bool hasOwnArea() const override { return true; }
  double width() const override;
  double height() const override;
};

}  // namespace rs
