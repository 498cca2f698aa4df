#pragma once

#include <string>
#include <string_view>

namespace rs::content {

// The words each language's screens use for their controls and actions
// (play, back, next, press, tap, ...). A text on a road may not use a word
// of another language's list that is not in its own: "pulsa play" on the
// Spanish road, "Back" on the French one.
class InterfaceWords {
 public:
  // The first such word of `text` on the road of `language`, or "".
  static std::string foreignWord(std::string_view text, std::string_view language);
};

}  // namespace rs::content
