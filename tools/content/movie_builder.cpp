#include "tools/content/movie_builder.h"

#include <set>
#include <vector>

#include "tools/content/art_painter.h"
#include "tools/content/content_error.h"
#include "tools/content/content_hash.h"
#include "tools/content/render_versions.h"
#include "tools/content/words.h"

namespace rs::content {

using nlohmann::json;

MovieBuilder::MovieBuilder(std::string area, std::string main) : area_(std::move(area)), main_(std::move(main)) {}

void MovieBuilder::addSymbol(const std::string& name, json symbol) {
  if (symbols_.contains(name)) throw ContentError("symbol '" + name + "' is defined twice");
  symbols_[name] = std::move(symbol);
}

namespace {

constexpr const char* kSharedPrefixes[] = {"pic", "txt", "var", "shp", "btn", "snd"};

bool isShared(const std::string& name) {
  for (const char* prefix : kSharedPrefixes) {
    if (name.starts_with(std::string(prefix) + ".")) return true;
  }
  return false;
}

}  // namespace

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
  return renderedPicture(
      "art " + description.dump(), width, height,
      [description, width, height](const std::filesystem::path& png) {
        ArtPainter::paint(description, width, height, png);
      },
      language, Renderer::painter);
}

std::string MovieBuilder::variants(const std::vector<std::pair<std::string, std::string>>& symbolByLanguage) {
  if (symbolByLanguage.empty()) throw ContentError("words without any language");
  json symbol = symbols_.at(symbolByLanguage.front().second);
  json others = json::object();
  for (const auto& [language, name] : symbolByLanguage) {
    if (language != symbolByLanguage.front().first) others[language] = name;
  }
  symbol["variants"] = others;
  // Named by what it shows without its own entry, it then names itself for
  // its language: one symbol a language.
  std::string name = "var." + contentHash(symbol.dump());
  if (!symbols_.contains(name)) {
    symbol["variants"][symbolByLanguage.front().first] = name;
    symbols_[name] = std::move(symbol);
  }
  return name;
}

namespace {

std::string drawnBy(MovieBuilder::Renderer renderer) {
  switch (renderer) {
    case MovieBuilder::Renderer::painter: return std::string(" painter ") + render_versions::kPainter;
    case MovieBuilder::Renderer::engraver: return std::string(" engraver ") + render_versions::kEngraver;
    case MovieBuilder::Renderer::sampler: return std::string(" sampler ") + render_versions::kSampler;
  }
  return "";
}

}  // namespace

std::string MovieBuilder::renderedPicture(const std::string& key, int width, int height, RenderQueue::Render render,
                                          const std::string& language, Renderer by) {
  std::string hash =
      contentHash(key + " " + std::to_string(width) + "x" + std::to_string(height) + drawnBy(by));
  std::string file = area_ + "/pictures/" + hash + ".png";
  queue_.add(file, std::move(render));
  json symbol{{"kind", "picture"}, {"file", file}, {"width", width}, {"height", height}};
  if (!language.empty()) symbol["language"] = language;
  return shared("pic", symbol);
}

std::string MovieBuilder::sound(const std::string& key, RenderQueue::Render render) {
  std::string file = area_ + "/sounds/" + contentHash(key + drawnBy(Renderer::sampler)) + ".opus";
  queue_.add(file, std::move(render));
  return shared("snd", json{{"kind", "sound"}, {"file", file}});
}

std::string MovieBuilder::text(const std::string& text, double width, double height, const TextStyle& style,
                               const std::string& language) {
  json symbol{{"kind", "text"},     {"text", text},         {"width", width},     {"height", height},
              {"size", style.size}, {"color", style.color}, {"bold", style.bold}, {"align", style.align}};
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

namespace {

// The names a symbol places, shows as a part or variant, or plays.
std::vector<std::string> namedBy(const std::string& name, const json& symbol) {
  std::vector<std::string> names;
  auto add = [&](const char* list, const char* field) {
    if (!symbol.contains(list)) return;
    for (const json& entry : symbol[list]) names.push_back(entry.value(field, ""));
  };
  add("placements", "symbol");
  add("parts", "symbol");
  add("sounds", "sound");
  if (symbol.contains("variants")) {
    for (const auto& [language, variant] : symbol["variants"].items()) {
      if (variant != name) names.push_back(variant.get<std::string>());
    }
  }
  return names;
}

}  // namespace

json MovieBuilder::movieJson() const {
  // Shared symbols that nothing names any more (a language's words that
  // another symbol carries as its own) stay out of the movie.
  std::set<std::string> named;
  for (const auto& [name, symbol] : symbols_.items()) {
    for (std::string& shown : namedBy(name, symbol)) named.insert(std::move(shown));
  }
  json symbols = json::object();
  for (const auto& [name, symbol] : symbols_.items()) {
    if (isShared(name) && !named.contains(name)) continue;
    symbols[name] = symbol;
  }
  return json{{"format", "rhythmsteps-movie"},
              {"version", 1},
              {"frameRate", 24},
              {"stage", {{"width", 480}, {"height", 800}}},
              {"main", main_},
              {"symbols", symbols}};
}

}  // namespace rs::content
