#include "tools/content/ui_kit.h"

#include "tools/content/content_hash.h"
#include "tools/content/timeline.h"

namespace rs::content {

using nlohmann::json;

std::string UiKit::background(const Gradient& colors, unsigned seed, int height) {
  json art{{"layers",
            {{{"type", "roundrect"}, {"fill", colors.json()}},
             {{"type", "staff"}, {"y", height * 0.18}, {"h", 48}, {"color", "#ffffff14"}},
             {{"type", "staff"}, {"y", height * 0.78}, {"h", 48}, {"color", "#ffffff14"}},
             {{"type", "notes"}, {"seed", seed}, {"count", 12}, {"color", "#ffffff1c"}}}}};
  return builder_.art(art, kStageWidth, height);
}

std::string UiKit::panel(int width, int height, const std::string& fill, int radius, const std::string& stroke) {
  json layer{{"type", "roundrect"}, {"fill", fill}, {"radius", radius}, {"shadow", true}};
  if (!stroke.empty()) {
    layer["stroke"] = stroke;
    layer["strokeWidth"] = 2;
  }
  return builder_.art(json{{"layers", {layer}}}, width, height);
}

std::string UiKit::face(int width, int height, const Gradient& colors, const std::string& icon) {
  double radius = height / 2.0;
  json layers = {
      {{"type", "roundrect"}, {"fill", colors.json()}, {"radius", radius}, {"shadow", true}, {"h", height - 3}},
      {{"type", "gloss"}, {"radius", radius}, {"h", height - 3}}};
  if (!icon.empty()) {
    double size = height * 0.5;
    layers.push_back({{"type", "icon"},
                      {"icon", icon},
                      {"x", height * 0.32},
                      {"y", (height - 3 - size) / 2},
                      {"w", size},
                      {"h", size}});
  }
  return builder_.art(json{{"layers", layers}}, width, height);
}

std::string UiKit::roundFace(int size, const Gradient& colors, const std::string& icon, const std::string& iconColor) {
  double inner = size * 0.46;
  json layers = {{{"type", "ellipse"}, {"fill", colors.json()}, {"shadow", true}, {"h", size - 3}},
                 {{"type", "gloss"}, {"round", true}, {"h", size - 3}},
                 {{"type", "icon"},
                  {"icon", icon},
                  {"color", iconColor},
                  {"x", (size - inner) / 2},
                  {"y", (size - 3 - inner) / 2},
                  {"w", inner},
                  {"h", inner}}};
  return builder_.art(json{{"layers", layers}}, size, size);
}

std::string UiKit::label(const std::string& text, double width, double height, double size, const std::string& color,
                         bool bold, const std::string& align, const std::string& language) {
  return builder_.text(text, width, height, TextStyle{size, color, bold, align}, language);
}

std::string UiKit::label(const Words& words, double width, double height, double size, const std::string& color,
                         bool bold, const std::string& align) {
  std::vector<std::pair<std::string, std::string>> byLanguage;
  for (const auto& [language, text] : words) {
    byLanguage.emplace_back(language,
                            builder_.text(text, width, height, TextStyle{size, color, bold, align}, language));
  }
  return builder_.variants(byLanguage);
}

namespace {

// Text symbols are drawn from their top; this centres one line in a face.
double lineTop(double faceHeight, double size) { return (faceHeight - 3 - size * 1.45) / 2; }

}  // namespace

std::string UiKit::labelButton(int width, int height, const Gradient& colors, const std::string& text, double size,
                               const std::string& icon, const std::string& language) {
  double left = icon.empty() ? 8 : height * 0.9;
  json parts = {{{"symbol", face(width, height, colors, icon)}},
                {{"symbol", label(text, width - left - 8, size * 1.5, size, "#ffffff", true, "center", language)},
                 {"x", left},
                 {"y", lineTop(height, size)}}};
  return builder_.button(parts);
}

std::string UiKit::iconButton(int size, const Gradient& colors, const std::string& icon, const std::string& iconColor) {
  return builder_.button(json{{{"symbol", roundFace(size, colors, icon, iconColor)}}});
}

std::string UiKit::labelClip(int width, int height, const Gradient& colors, const std::string& text, double size,
                             const std::string& icon) {
  double left = icon.empty() ? 8 : height * 0.9;
  Timeline clip(1);
  clip.place("", face(width, height, colors, icon), 1, 1, 0);
  clip.place("", label(text, width - left - 8, size * 1.5, size), 1, 1, 1, left, lineTop(height, size));
  json symbol = clip.symbol();
  std::string name = "clp." + contentHash(symbol.dump());
  if (!builder_.has(name)) builder_.addSymbol(name, symbol);
  return name;
}

}  // namespace rs::content
