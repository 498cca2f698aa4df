#pragma once

#include <string>

#include "platform/display_object.h"

namespace rs {

// Text drawn in a box; code may set the shown text.
class TextField : public DisplayObject {
 public:
  TextField() : DisplayObject(DisplayKind::Text) {}
  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool hasOwnArea() const override { return true; }
  double width() const override;
  double height() const override;
  void reportState(StateReport& report) const override;

 private:
  std::string text_;
};

}  // namespace rs
