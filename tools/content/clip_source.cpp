#include "tools/content/clip_source.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "course/course_menu.h"
#include "tools/content/content_error.h"
#include "tools/music/audio.h"

namespace rs::content {

using nlohmann::json;

ClipSource::ClipSource(std::string className, json source, MovieBuilder& builder)
    : className_(std::move(className)), source_(std::move(source)), builder_(builder) {}

json ClipSource::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json source = json::parse(text.str(), nullptr, false);
  if (source.is_discarded() || !source.is_object()) throw ContentError(file.string() + ": not a JSON object");
  return source;
}

void ClipSource::compile(const std::string& className, const std::filesystem::path& file, MovieBuilder& builder) {
  json source = read(file);
  try {
    ClipSource(className, std::move(source), builder).compile();
  } catch (const json::exception& error) {
    throw ContentError(file.string() + ": " + error.what());
  }
}

void ClipSource::fail(const std::string& where, const std::string& problem) const {
  throw ContentError("content/" + className_ + ": " + where + ": " + problem);
}

void ClipSource::compile() {
  if (!source_.contains("frames")) fail("the clip", "'frames' is missing");
  builder_.addSymbol(className_, clipSymbol("the clip", source_));
}

std::string ClipSource::resolve(const std::string& reference) {
  const json& locals = source_.contains("symbols") ? source_["symbols"] : json::object();
  if (!locals.contains(reference)) return reference;  // another class or symbol of the movie
  if (auto known = resolved_.find(reference); known != resolved_.end()) return known->second;
  if (resolving_[reference]) fail("symbol '" + reference + "'", "uses itself");
  resolving_[reference] = true;
  std::string name = defineLocal(reference, locals[reference]);
  resolved_[reference] = name;
  return name;
}

namespace {

// Words given per language: a "text" that is an object of language codes.
bool holdsWordsPerLanguage(const json& node) {
  if (node.contains("text") && node["text"].is_object()) return true;
  if (!node.contains("art")) return false;
  for (const json& layer : node["art"].value("layers", json::array())) {
    if (layer.contains("text") && layer["text"].is_object()) return true;
  }
  return false;
}

// The node with each per-language "text" replaced by that language's words;
// empty when a text lacks them.
std::optional<json> inLanguage(json node, const std::string& language) {
  auto pick = [&](json& holder) {
    if (!holder.contains("text") || !holder["text"].is_object()) return true;
    if (!holder["text"].contains(language)) return false;
    holder["text"] = json(holder["text"][language]);
    return true;
  };
  if (!pick(node)) return std::nullopt;
  if (node.contains("art")) {
    for (json& layer : node["art"]["layers"]) {
      if (!pick(layer)) return std::nullopt;
    }
  }
  return node;
}

}  // namespace

std::string ClipSource::defineWords(const std::string& where, const json& node, const std::string& language) {
  if (node.value("kind", "") == "picture") {
    if (!node.contains("art")) fail(where, "a picture needs 'art'");
    return builder_.art(node["art"], node.at("width").get<int>(), node.at("height").get<int>(), language);
  }
  TextStyle style{node.value("size", 16.0), node.value("color", std::string("#ffffff")), node.value("bold", false),
                  node.value("align", std::string("center"))};
  return builder_.text(node.at("text").get<std::string>(), node.at("width").get<double>(),
                       node.at("height").get<double>(), style, language);
}

std::string ClipSource::defineLocal(const std::string& local, const json& node) {
  std::string where = "symbol '" + local + "'";
  std::string kind = node.value("kind", "");
  if (kind == "picture" || kind == "text") {
    if (!holdsWordsPerLanguage(node)) return defineWords(where, node, node.value("language", std::string()));
    std::vector<std::pair<std::string, std::string>> byLanguage;
    for (std::string_view code : CourseMenu::kLanguageCodes) {
      std::optional<json> one = inLanguage(node, std::string(code));
      if (!one) fail(where, "its words have no '" + std::string(code) + "' text");
      byLanguage.emplace_back(code, defineWords(where, *one, std::string(code)));
    }
    return builder_.variants(byLanguage);
  }
  if (kind == "shape") {
    json shape = node;
    shape.erase("kind");
    return builder_.shape(shape);
  }
  if (kind == "button") {
    json parts = json::array();
    for (const json& part : node.at("parts")) {
      json p = part;
      p["symbol"] = resolve(part.at("symbol").get<std::string>());
      parts.push_back(p);
    }
    return builder_.button(parts);
  }
  if (kind == "sound") {
    if (node.value("render", "") != "tap") fail(where, "the only rendered sound is \"render\": \"tap\"");
    return builder_.sound("tap", [](const std::filesystem::path& wav) { music::renderTap(wav); });
  }
  if (kind == "clip") {
    std::string name = className_ + "/" + local;
    builder_.addSymbol(name, clipSymbol(where, node));
    return name;
  }
  fail(where, "unknown kind '" + kind + "'");
}

// Placements take "frame": n or "frames": [first, last] besides first/last;
// a missing depth is the placement's position in the list.
json ClipSource::clipSymbol(const std::string& where, const json& node) {
  json clip{{"kind", "clip"}, {"frames", node.at("frames")}, {"placements", json::array()}};
  int index = 0;
  for (const json& entry : node.value("placements", json::array())) {
    json p{{"symbol", resolve(entry.at("symbol").get<std::string>())}};
    if (entry.contains("name")) p["name"] = entry["name"];
    if (entry.contains("frame")) {
      p["first"] = p["last"] = entry["frame"];
    } else if (entry.contains("frames")) {
      p["first"] = entry["frames"].at(0);
      p["last"] = entry["frames"].at(1);
    } else if (entry.contains("first") && entry.contains("last")) {
      p["first"] = entry["first"];
      p["last"] = entry["last"];
    } else {
      fail(where, "placement " + std::to_string(index) + " needs 'frame', 'frames' or 'first' and 'last'");
    }
    p["depth"] = entry.value("depth", index);
    if (entry.contains("language")) p["language"] = entry["language"];
    for (const char* axis : {"x", "y"}) {
      if (entry.contains(axis)) p[axis] = entry[axis];
    }
    clip["placements"].push_back(p);
    ++index;
  }
  for (const json& entry : node.value("sounds", json::array())) {
    json sound{{"frame", entry.at("frame")}, {"sound", resolve(entry.at("sound").get<std::string>())}};
    if (entry.contains("last")) sound["last"] = entry["last"];
    clip["sounds"].push_back(sound);
  }
  return clip;
}

}  // namespace rs::content
