#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/movie_builder.h"

namespace rs::content {

// Words in every language: (language code, words) in the course's order.
using Words = std::vector<std::pair<std::string, std::string>>;

// Two colours of a vertical gradient, top first.
struct Gradient {
  std::string top;
  std::string bottom;
  nlohmann::json json() const { return nlohmann::json::array({top, bottom}); }
};

// The shared look of the course: backgrounds, panels and buttons painted
// at build time, with labels as text symbols.
class UiKit {
 public:
  static constexpr int kStageWidth = 480;
  // Content never draws below this line: the launcher's start button lives
  // in the strip beneath it.
  static constexpr int kContentBottom = 740;
  // The ad network's banner covers the strip above this line.
  static constexpr int kBannerBottom = 50;

  explicit UiKit(MovieBuilder& builder) : builder_(builder) {}

  std::string background(const Gradient& colors, unsigned seed, int height = kContentBottom);
  std::string panel(int width, int height, const std::string& fill, int radius = 16, const std::string& stroke = "");
  // A rounded, glossy button face with an optional icon on its left.
  std::string face(int width, int height, const Gradient& colors, const std::string& icon = "");
  std::string roundFace(int size, const Gradient& colors, const std::string& icon,
                        const std::string& iconColor = "#ffffff");
  // `language` names the language of the words, empty for none.
  std::string label(const std::string& text, double width, double height, double size,
                    const std::string& color = "#ffffff", bool bold = true, const std::string& align = "center",
                    const std::string& language = "");
  // A label that shows the words of the road's language.
  std::string label(const Words& words, double width, double height, double size, const std::string& color = "#ffffff",
                    bool bold = true, const std::string& align = "center");

  // A button: its face and its label centred (right of the icon, if any).
  std::string labelButton(int width, int height, const Gradient& colors, const std::string& text, double size,
                          const std::string& icon = "", const std::string& language = "");
  std::string iconButton(int size, const Gradient& colors, const std::string& icon,
                         const std::string& iconColor = "#ffffff");
  // The same look as a one-frame clip, for instances the code wires as clips.
  std::string labelClip(int width, int height, const Gradient& colors, const std::string& text, double size,
                        const std::string& icon = "");

  MovieBuilder& builder() { return builder_; }

 private:
  MovieBuilder& builder_;
};

}  // namespace rs::content
