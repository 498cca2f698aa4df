#pragma once

#include "platform/display_object.h"

namespace rs {

// A pressable placed instance drawn by its parts (pictures, shapes, labels).
class Button : public DisplayObject {
 public:
  Button() : DisplayObject(DisplayKind::Button) {}
  bool isInteractive() const override { return true; }
  void addPart(std::shared_ptr<DisplayObject> part) { appendCodeChild(std::move(part)); }
};

}  // namespace rs
