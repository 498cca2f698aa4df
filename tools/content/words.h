#pragma once

#include <string_view>

namespace rs::content {

// The language of words that read alike in every language, such as beat
// numbers: "zxx", the code for no linguistic content. Every road may show
// them.
inline constexpr std::string_view kNeutralLanguage = "zxx";

// Whether a text shows words (any letter), as opposed to numbers and signs
// that read the same in every language ("1 / 25", "♩ = 84").
inline bool showsWords(std::string_view text) {
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

}  // namespace rs::content
