#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "course/course_menu.h"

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

// The first words of a text, on one line, for a message.
inline std::string excerpt(const std::string& text) {
  std::string line;
  for (char c : text.substr(0, 40)) line += c == '\n' ? ' ' : c;
  return text.size() > 40 ? line + "..." : line;
}

// The course menu's frames on the road of language i: its level menu and
// its five level screens.
inline std::vector<int> roadFrames(int i) {
  std::vector<int> frames{CourseMenu::levelMenuFrame(i)};
  for (int k = 1; k <= CourseMenu::kLevels; ++k) frames.push_back(CourseMenu::levelScreenFrame(i, k));
  return frames;
}

}  // namespace rs::content
