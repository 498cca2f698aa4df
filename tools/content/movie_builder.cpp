#include "tools/content/movie_builder.h"

#include "tools/content/art_painter.h"
#include "tools/content/content_error.h"
#include "tools/content/content_hash.h"
#include "tools/content/words.h"

namespace rs::content {

using nlohmann::json;

MovieBuilder::MovieBuilder(std::string area, std::string main) : area_(std::move(area)), main_(std::move(main)) {}

void MovieBuilder::addSymbol(const std::string& name, json symbol) {
  if (symbols_.contains(name)) throw ContentError("symbol '" + name + "' is defined twice");
  symbols_[name] = std::move(symbol);
}

std::string MovieBuilder::shared(const std::string& prefix, json symbol) {
  std::string name = prefix + "." + contentHash(symbol.dump());
  if (!symbols_.contains(name)) symbols_[name] = std::move(symbol);
  return name;
}

namespace {

bool paintsWords(const json& description) {
  for (const json& layer : description.value("layers", json::array())) {
    if (layer.value("type", "") == "text" && layer.contains("text") && layer["text"].is_string() &&
        showsWords(layer["text"].get<std::string>())) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string MovieBuilder::art(const json& description, int width, int height, const std::string& language) {
  if (language.empty() && paintsWords(description)) {
    throw ContentError("a picture that paints words must name their language: " + description.dump().substr(0, 160));
  }
  std::string name = renderedPicture("art " + description.dump(), width, height,
                                     [description, width, height](const std::filesystem::path& png) {
                                       ArtPainter::paint(description, width, height, png);
                                     });
  if (language.empty()) return name;
  json symbol = symbols_.at(name);
  symbol["language"] = language;
  return shared("pic", symbol);
}

std::string MovieBuilder::variants(const std::vector<std::pair<std::string, std::string>>& symbolByLanguage) {
  if (symbolByLanguage.empty()) throw ContentError("words without any language");
  json wrapper = symbols_.at(symbolByLanguage.front().second);
  json names = json::object();
  for (const auto& [language, name] : symbolByLanguage) names[language] = name;
  wrapper["variants"] = names;
  return shared("var", wrapper);
}

std::string MovieBuilder::renderedPicture(const std::string& key, int width, int height,
                                          RenderQueue::Render render) {
  std::string hash = contentHash(key + " " + std::to_string(width) + "x" + std::to_string(height));
  std::string file = area_ + "/pictures/" + hash + ".png";
  queue_.add(file, std::move(render));
  return shared("pic", json{{"kind", "picture"}, {"file", file}, {"width", width}, {"height", height}});
}

std::string MovieBuilder::sound(const std::string& key, RenderQueue::Render render) {
  std::string file = area_ + "/sounds/" + contentHash(key) + ".wav";
  queue_.add(file, std::move(render));
  return shared("snd", json{{"kind", "sound"}, {"file", file}});
}

std::string MovieBuilder::text(const std::string& text, double width, double height, const TextStyle& style,
                               const std::string& language) {
  json symbol{{"kind", "text"}, {"text", text}, {"width", width}, {"height", height}, {"size", style.size},
              {"color", style.color}, {"bold", style.bold}, {"align", style.align}};
  if (!language.empty()) symbol["language"] = language;
  return shared("txt", symbol);
}

std::string MovieBuilder::shape(const json& description) {
  json symbol = description;
  symbol["kind"] = "shape";
  return shared("shp", symbol);
}

std::string MovieBuilder::button(const json& parts) {
  return shared("btn", json{{"kind", "button"}, {"parts", parts}});
}

json MovieBuilder::movieJson() const {
  return json{{"format", "rhythmsteps-movie"}, {"version", 1},     {"frameRate", 24},
              {"stage", {{"width", 480}, {"height", 800}}}, {"main", main_}, {"symbols", symbols_}};
}

}  // namespace rs::content
