#include "platform/movie.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/asset_path.h"
#include "platform/class_registry.h"

namespace rs {

using nlohmann::json;

const char* symbolKindName(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::Clip: return "clip";
    case SymbolKind::Button: return "button";
    case SymbolKind::Text: return "text";
    case SymbolKind::Picture: return "picture";
    case SymbolKind::Shape: return "shape";
    case SymbolKind::Sound: return "sound";
  }
  return "unknown";
}

// Reads the JSON of one movie into a Movie, refusing the first breach of the
// format with a message that names the file, the symbol and the field.
class MovieParser {
 public:
  static constexpr int kMaxFrames = 100000;
  static constexpr int kMaxSymbols = 100000;
  static constexpr double kMaxInstances = 200000;
  // The display tree is walked recursively (entering frames, ticks, hit
  // tests), so a chain of nested symbols must stay far from the stack's end.
  static constexpr std::size_t kMaxNesting = 100;
  static constexpr double kMaxCoordinate = 100000;

  MovieParser(std::string source, std::filesystem::path folder, const ClassRegistry* registry)
      : source_(std::move(source)), folder_(std::move(folder)), registry_(registry) {}

  std::shared_ptr<const Movie> parse(std::string_view text) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) fail("", "", "not valid JSON");
    if (!root.is_object()) fail("", "", "the movie must be a JSON object");
    auto movie = std::make_shared<Movie>();
    movie->source_ = source_;
    movie->folder_ = folder_;
    readHeader(root, movie->header_);
    const json& symbols = member(root, "", "symbols");
    if (!symbols.is_object()) fail("", "symbols", "must be an object of symbols");
    if (symbols.size() > kMaxSymbols) fail("", "symbols", "too many symbols");
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
      movie->symbols_.emplace(it.key(), readSymbol(it.key(), it.value()));
    }
    checkReferences(*movie);
    return movie;
  }

 private:
  [[noreturn]] void fail(const std::string& symbol, const std::string& field,
                         const std::string& problem) const {
    std::ostringstream message;
    message << source_ << ": ";
    if (!symbol.empty()) message << "symbol '" << symbol << "', ";
    if (!field.empty()) message << "field '" << field << "': ";
    message << problem;
    throw MovieError(message.str());
  }

  // `key` is looked up in `object`; messages name it as "<prefix>.<key>".
  static std::string fieldName(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
  }

  const json& member(const json& object, const std::string& symbol, const std::string& key) const {
    auto found = object.find(key);
    if (found == object.end()) fail(symbol, key, "missing");
    return *found;
  }

  double number(const json& object, const std::string& symbol, const std::string& key,
                double low, double high, std::optional<double> fallback = std::nullopt,
                const std::string& prefix = "") const {
    auto field = [&] { return fieldName(prefix, key); };  // built only for a message
    auto found = object.find(key);
    if (found == object.end()) {
      if (fallback) return *fallback;
      fail(symbol, field(), "missing");
    }
    if (!found->is_number()) fail(symbol, field(), "must be a number");
    double value = found->get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
      std::ostringstream range;
      range << "out of range " << low << ".." << high;
      fail(symbol, field(), range.str());
    }
    return value;
  }

  int integer(const json& object, const std::string& symbol, const std::string& key, int low,
              int high, std::optional<int> fallback = std::nullopt,
              const std::string& prefix = "") const {
    auto field = [&] { return fieldName(prefix, key); };  // built only for a message
    auto found = object.find(key);
    if (found == object.end()) {
      if (fallback) return *fallback;
      fail(symbol, field(), "missing");
    }
    if (!found->is_number_integer()) fail(symbol, field(), "must be a whole number");
    auto value = found->is_number_unsigned() && found->get<unsigned long long>() > 1ull << 62
                     ? (1ll << 62)
                     : found->get<long long>();
    if (value < low || value > high) {
      fail(symbol, field(), "out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    return static_cast<int>(value);
  }

  std::string string(const json& object, const std::string& symbol, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt,
                     const std::string& prefix = "") const {
    auto field = [&] { return fieldName(prefix, key); };  // built only for a message
    auto found = object.find(key);
    if (found == object.end()) {
      if (fallback) return *fallback;
      fail(symbol, field(), "missing");
    }
    if (!found->is_string()) fail(symbol, field(), "must be a string");
    return found->get<std::string>();
  }

  bool boolean(const json& object, const std::string& symbol, const std::string& key) const {
    auto found = object.find(key);
    if (found == object.end()) return false;
    if (!found->is_boolean()) fail(symbol, key, "must be true or false");
    return found->get<bool>();
  }

  Color color(const json& object, const std::string& symbol, const std::string& key) const {
    std::string text = string(object, symbol, key);
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
      fail(symbol, key, "must be a colour #rrggbb or #rrggbbaa");
    }
    auto hex = [&](std::size_t at) {
      int value = 0;
      for (std::size_t i = at; i < at + 2; ++i) {
        char c = text[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) fail(symbol, key, "must be a colour #rrggbb or #rrggbbaa");
        value = value * 16 + digit;
      }
      return static_cast<unsigned char>(value);
    };
    Color c{hex(1), hex(3), hex(5), 255};
    if (text.size() == 9) c.a = hex(7);
    return c;
  }

  void readHeader(const json& root, MovieHeader& header) const {
    if (string(root, "", "format") != Movie::kFormatName) {
      fail("", "format", std::string("must be \"") + Movie::kFormatName + "\"");
    }
    integer(root, "", "version", Movie::kFormatVersion, Movie::kFormatVersion);
    header.frameRate = number(root, "", "frameRate", 1, 120);
    const json& stage = member(root, "", "stage");
    if (!stage.is_object()) fail("", "stage", "must be an object");
    header.stageWidth = integer(stage, "", "width", 1, 8192, std::nullopt, "stage");
    header.stageHeight = integer(stage, "", "height", 1, 8192, std::nullopt, "stage");
    header.main = string(root, "", "main");
  }

  Symbol readSymbol(const std::string& name, const json& node) const {
    if (name.empty() || name.size() > 200) fail(name, "", "the symbol name must have 1 to 200 characters");
    if (!node.is_object()) fail(name, "", "must be an object");
    Symbol symbol;
    symbol.name = name;
    symbol.kind = kind(name, string(node, name, "kind"));
    switch (symbol.kind) {
      case SymbolKind::Clip: readClip(node, symbol); break;
      case SymbolKind::Button: readButton(node, symbol); break;
      case SymbolKind::Text: readText(node, symbol); break;
      case SymbolKind::Picture: readPicture(node, symbol); break;
      case SymbolKind::Shape: readShape(node, symbol); break;
      case SymbolKind::Sound: symbol.file = assetFile(node, symbol, symbol.resolvedFile); break;
    }
    if (registry_ && registry_->has(name) && symbol.kind != SymbolKind::Clip) {
      fail(name, "kind", "names a clip class and must be a clip");
    }
    return symbol;
  }

  SymbolKind kind(const std::string& symbol, const std::string& text) const {
    static const std::pair<const char*, SymbolKind> kinds[] = {
        {"clip", SymbolKind::Clip},       {"button", SymbolKind::Button},
        {"text", SymbolKind::Text},       {"picture", SymbolKind::Picture},
        {"shape", SymbolKind::Shape},     {"sound", SymbolKind::Sound}};
    for (const auto& [word, value] : kinds) {
      if (text == word) return value;
    }
    fail(symbol, "kind", "unknown kind '" + text + "'");
  }

  void readClip(const json& node, Symbol& symbol) const {
    symbol.frames = integer(node, symbol.name, "frames", 1, kMaxFrames);
    symbol.placements = placements(node, symbol, "placements", true);
    auto found = node.find("sounds");
    if (found == node.end()) return;
    if (!found->is_array()) fail(symbol.name, "sounds", "must be an array");
    for (std::size_t i = 0; i < found->size(); ++i) {
      const json& entry = (*found)[i];
      std::string field = "sounds[" + std::to_string(i) + "]";
      if (!entry.is_object()) fail(symbol.name, field, "must be an object");
      FrameSound sound;
      sound.frame = integer(entry, symbol.name, "frame", 1, symbol.frames, std::nullopt, field);
      sound.sound = string(entry, symbol.name, "sound", std::nullopt, field);
      symbol.sounds.push_back(sound);
    }
  }

  void readButton(const json& node, Symbol& symbol) const {
    symbol.frames = 1;
    symbol.placements = placements(node, symbol, "parts", false);
  }

  std::vector<Placement> placements(const json& node, const Symbol& symbol, const std::string& key,
                                    bool timed) const {
    std::vector<Placement> result;
    auto found = node.find(key);
    if (found == node.end()) return result;
    if (!found->is_array()) fail(symbol.name, key, "must be an array");
    for (std::size_t i = 0; i < found->size(); ++i) {
      const json& entry = (*found)[i];
      std::string field = key + "[" + std::to_string(i) + "]";
      if (!entry.is_object()) fail(symbol.name, field, "must be an object");
      Placement p;
      p.name = string(entry, symbol.name, "name", "", field);
      p.symbol = string(entry, symbol.name, "symbol", std::nullopt, field);
      if (timed) {
        p.first = integer(entry, symbol.name, "first", 1, symbol.frames, std::nullopt, field);
        p.last = integer(entry, symbol.name, "last", 1, symbol.frames, std::nullopt, field);
        if (p.last < p.first) fail(symbol.name, field + ".last", "ends before its first frame");
        p.depth = integer(entry, symbol.name, "depth", -1000000, 1000000, std::nullopt, field);
      } else {
        p.depth = static_cast<int>(i);
      }
      p.x = number(entry, symbol.name, "x", -kMaxCoordinate, kMaxCoordinate, 0.0, field);
      p.y = number(entry, symbol.name, "y", -kMaxCoordinate, kMaxCoordinate, 0.0, field);
      result.push_back(p);
    }
    if (timed) checkOverlaps(symbol.name, key, result);
    return result;
  }

  void checkOverlaps(const std::string& symbol, const std::string& key,
                     std::vector<Placement>& list) const {
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return list[a].depth != list[b].depth ? list[a].depth < list[b].depth
                                            : list[a].first < list[b].first;
    });
    for (std::size_t k = 1; k < order.size(); ++k) {
      const Placement& before = list[order[k - 1]];
      const Placement& after = list[order[k]];
      if (before.depth == after.depth && after.first <= before.last) {
        fail(symbol, key + "[" + std::to_string(order[k]) + "]",
             "overlaps another placement on depth " + std::to_string(after.depth));
      }
    }
    std::vector<Placement> sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order) sorted.push_back(list[i]);
    list = std::move(sorted);
  }

  void readArea(const json& node, Symbol& symbol) const {
    symbol.width = number(node, symbol.name, "width", 0, kMaxCoordinate);
    symbol.height = number(node, symbol.name, "height", 0, kMaxCoordinate);
  }

  void readText(const json& node, Symbol& symbol) const {
    readArea(node, symbol);
    symbol.text = string(node, symbol.name, "text", "");
    if (symbol.text.size() > 10000) fail(symbol.name, "text", "too long");
    symbol.fontSize = number(node, symbol.name, "size", 1, 500, 16.0);
    symbol.bold = boolean(node, symbol.name, "bold");
    symbol.color = node.contains("color") ? color(node, symbol.name, "color") : Color{};
    std::string align = string(node, symbol.name, "align", "left");
    if (align == "left") symbol.align = TextAlign::Left;
    else if (align == "center") symbol.align = TextAlign::Center;
    else if (align == "right") symbol.align = TextAlign::Right;
    else fail(symbol.name, "align", "must be left, center or right");
  }

  void readPicture(const json& node, Symbol& symbol) const {
    readArea(node, symbol);
    symbol.file = assetFile(node, symbol, symbol.resolvedFile);
  }

  void readShape(const json& node, Symbol& symbol) const {
    readArea(node, symbol);
    std::string shape = string(node, symbol.name, "shape", "rect");
    if (shape == "rect") symbol.shape = ShapeKind::Rect;
    else if (shape == "ellipse") symbol.shape = ShapeKind::Ellipse;
    else if (shape == "line") symbol.shape = ShapeKind::Line;
    else fail(symbol.name, "shape", "must be rect, ellipse or line");
    if (node.contains("fill")) symbol.fill = color(node, symbol.name, "fill");
    if (node.contains("stroke")) symbol.stroke = color(node, symbol.name, "stroke");
    symbol.strokeWidth = number(node, symbol.name, "strokeWidth", 0, 1000, 1.0);
    symbol.cornerRadius = number(node, symbol.name, "radius", 0, kMaxCoordinate, 0.0);
  }

  std::string assetFile(const json& node, const Symbol& symbol, std::filesystem::path& resolved) const {
    std::string file = string(node, symbol.name, "file");
    if (!isSafeAssetPath(file)) {
      fail(symbol.name, "file", "'" + printable(file) + "' is not a plain relative path inside the movie's folder");
    }
    if (!canonicalFolder_) canonicalFolder_ = canonicalAssetFolder(folder_);
    auto place = *canonicalFolder_ ? resolveAssetPathIn(**canonicalFolder_, file) : std::nullopt;
    if (!place) fail(symbol.name, "file", "'" + file + "' leads outside the movie's folder");
    resolved = *place;
    return file;
  }

  static std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 80)) {
      if (c < 0x20 || c == 0x7f) {
        static const char digits[] = "0123456789abcdef";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
      } else {
        out += static_cast<char>(c);
      }
    }
    return out;
  }

  void checkReferences(const Movie& movie) const {
    const Symbol* main = movie.find(movie.header_.main);
    if (!main) fail("", "main", "names no symbol '" + movie.header_.main + "'");
    if (main->kind != SymbolKind::Clip) fail("", "main", "must name a clip");
    for (const auto& [name, symbol] : movie.symbols_) {
      const std::string key = symbol.kind == SymbolKind::Button ? "parts" : "placements";
      for (std::size_t i = 0; i < symbol.placements.size(); ++i) {
        const Placement& p = symbol.placements[i];
        const Symbol* target = movie.find(p.symbol);
        auto field = [&] { return key + "[" + std::to_string(i) + "].symbol"; };
        if (!target) fail(name, field(), "unknown symbol '" + p.symbol + "'");
        if (target->kind == SymbolKind::Sound) fail(name, field(), "a sound cannot be placed");
        if (symbol.kind == SymbolKind::Button &&
            (target->kind == SymbolKind::Clip || target->kind == SymbolKind::Button)) {
          fail(name, field(), "a button's parts are pictures, shapes and texts");
        }
      }
      for (std::size_t i = 0; i < symbol.sounds.size(); ++i) {
        const Symbol* target = movie.find(symbol.sounds[i].sound);
        auto field = [&] { return "sounds[" + std::to_string(i) + "].sound"; };
        if (!target) fail(name, field(), "unknown symbol '" + symbol.sounds[i].sound + "'");
        if (target->kind != SymbolKind::Sound) fail(name, field(), "must name a sound");
      }
    }
    std::map<std::string, TreeExtent, std::less<>> extents;
    std::set<std::string, std::less<>> open;
    for (const auto& [name, symbol] : movie.symbols_) treeExtent(movie, symbol, extents, open);
  }

  struct TreeExtent {
    double instances = 1;   // the most instances the symbol makes at once
    std::size_t depth = 1;  // the longest chain of nested symbols, itself included
  };

  // Refuses cycles and trees too large or too deep to show. The walk itself
  // goes no deeper than the limit, whatever the order of the symbols.
  TreeExtent treeExtent(const Movie& movie, const Symbol& symbol,
                        std::map<std::string, TreeExtent, std::less<>>& extents,
                        std::set<std::string, std::less<>>& open) const {
    if (auto known = extents.find(symbol.name); known != extents.end()) return known->second;
    if (open.count(symbol.name)) fail(symbol.name, "placements", "places itself, directly or through other symbols");
    if (open.size() >= kMaxNesting) failTooDeep(symbol.name);
    open.insert(symbol.name);
    TreeExtent extent;
    for (const Placement& p : symbol.placements) {
      TreeExtent placed = treeExtent(movie, *movie.find(p.symbol), extents, open);
      extent.instances += placed.instances;
      extent.depth = std::max(extent.depth, placed.depth + 1);
      if (extent.instances > kMaxInstances) fail(symbol.name, "placements", "makes too many instances");
      if (extent.depth > kMaxNesting) failTooDeep(symbol.name);
    }
    open.erase(symbol.name);
    extents.emplace(symbol.name, extent);
    return extent;
  }

  [[noreturn]] void failTooDeep(const std::string& symbol) const {
    fail(symbol, "placements", "nests symbols more than " + std::to_string(kMaxNesting) + " deep");
  }

  std::string source_;
  std::filesystem::path folder_;
  // The folder made canonical once for all the movie's assets; inside, null
  // when it cannot be.
  mutable std::optional<std::optional<std::filesystem::path>> canonicalFolder_;
  const ClassRegistry* registry_;
};

std::shared_ptr<const Movie> Movie::parse(std::string_view text, const std::string& source,
                                          const std::filesystem::path& folder,
                                          const ClassRegistry* registry) {
  return MovieParser(source, folder, registry).parse(text);
}

std::shared_ptr<const Movie> Movie::load(const std::filesystem::path& file,
                                         const ClassRegistry* registry) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw MovieError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string(), file.parent_path(), registry);
}

const Symbol* Movie::find(std::string_view name) const {
  auto found = symbols_.find(name);
  return found == symbols_.end() ? nullptr : &found->second;
}

}  // namespace rs
