#include "platform/movie.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "platform/asset_path.h"
#include "platform/asset_path_resolver.h"
#include "platform/class_registry.h"
#include "platform/json_document.h"
#include "platform/printable_text.h"
#include "platform/regular_file.h"

namespace rs {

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

namespace {

// Where a field sits: in the object itself, in a named object ("stage") or
// in an element of a list ("placements[3]"). Its name is built only for a
// message.
struct Where {
  std::string_view list;
  std::size_t index = kNoIndex;
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  std::string name() const {
    std::string text(list);
    if (index != kNoIndex) text += "[" + std::to_string(index) + "]";
    return text;
  }
  std::string field(std::string_view key) const {
    std::string text = name();
    if (!text.empty()) text += ".";
    return text.append(key);
  }
};

}  // namespace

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

  // Checks the whole movie as it reads it, symbol by symbol, and keeps its
  // text: each symbol is built from its part of the text when first asked
  // for (Movie::find).
  std::shared_ptr<const Movie> parse(std::string text) {
    auto movie = std::make_shared<Movie>();
    movie->text_ = std::move(text);
    movie->source_ = source_;
    movie->folder_ = folder_;
    // Each symbol as read, by its place in the text: what the reference
    // checks need of it, or why it is refused. A refusal waits until the
    // whole text is known to be JSON and the symbols before it by name
    // have passed.
    std::unordered_map<std::size_t, Checked> checked;
    checked.reserve(movie->text_.size() / 256);
    const JsonDocument::Visitor visit = [&](std::string_view section, std::string_view name, Json node,
                                            std::size_t offset, std::size_t) {
      if (section == "symbols") checked[offset] = check(std::string(name), node);
    };
    JsonDocument::Refusal refusal{};
    std::optional<JsonDocument> document = JsonDocument::parseVisiting(movie->text_, kSymbolDepth, visit, &refusal);
    if (!document) fail("", "", refusalText(refusal));
    const Json root = document->root();
    if (!root.isObject()) fail("", "", "the movie must be a JSON object");
    readHeader(root, movie->header_);
    const Json symbols = member(root, "", "symbols");
    if (!symbols.isObject()) fail("", "symbols", "must be an object of symbols");
    const std::vector<NamedValue> named = byName(symbols);
    if (named.size() > kMaxSymbols) fail("", "symbols", "too many symbols");
    std::vector<Outline*> outlines;  // in name order
    outlines.reserve(named.size());
    for (const auto& [name, node] : named) {
      if (!node.isDeferred()) readSymbol(std::string(name), node);  // not an object: refused
      Outline& outline = take(checked, node.textOffset());
      movie->entries_.emplace_hint(
          movie->entries_.end(), std::string(name),
          Movie::Entry{node.textOffset(), node.textLength(), std::move(outline.resolvedFile), {}});
      outlines.push_back(&outline);
    }
    checkReferences(movie->header_, outlines);
    return movie;
  }

  // A symbol of a movie that passed its checks, built from its part of the
  // movie's text with the asset place found then. The check read the same
  // text, so a failure here is a fault of this reader, never of the movie.
  static std::unique_ptr<Symbol> build(const Movie& movie, const std::string& name, const Movie::Entry& entry) {
    const MovieParser parser(movie.source_, movie.folder_, nullptr);
    std::optional<JsonDocument> document =
        JsonDocument::parse(std::string_view(movie.text_).substr(entry.textOffset, entry.textLength));
    if (!document) throw std::logic_error(parser.unbuilt(name, "its text is no longer JSON"));
    try {
      auto symbol = std::make_unique<Symbol>(parser.readSymbol(name, document->root()));
      if (!symbol->file.empty()) symbol->resolvedFile = entry.resolvedFile;
      return symbol;
    } catch (const MovieError& error) {
      throw std::logic_error(parser.unbuilt(name, error.what()));
    }
  }

 private:
  using Json = JsonDocument::Value;
  using NamedValue = std::pair<std::string_view, Json>;

  // The depth of a symbol's object: the movie, its symbols, the symbol.
  static constexpr std::size_t kSymbolDepth = 3;

  // What the reference checks read of a symbol that passed its own.
  struct Outline {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;
    std::string language;
    std::map<std::string, std::string, std::less<>> variants;
    std::vector<std::string> placed;  // the symbols of its placements, in their order
    std::vector<std::string> sounds;  // the sounds it starts, in their order
    std::string resolvedFile;
  };

  struct Checked {
    std::optional<Outline> outline;
    std::string refusal;
  };

  // Reads the symbol for its checks and finds its asset's place on disk,
  // kept as text for the symbol's build.
  Checked check(const std::string& name, Json node) {
    try {
      Symbol symbol = readSymbol(name, node);
      std::string place = assetPlace(symbol);
      Checked checked{outlineOf(std::move(symbol)), {}};
      checked.outline->resolvedFile = std::move(place);
      return checked;
    } catch (const MovieError& error) {
      return {std::nullopt, error.what()};
    }
  }

  // Where the symbol's asset file lives, below the movie's folder; empty
  // for a symbol without one.
  std::string assetPlace(const Symbol& symbol) {
    if (symbol.file.empty()) return "";
    if (!assets_) assets_.emplace(folder_);
    AssetPlace placed = assets_->place(symbol.file);
    if (!placed.place) fail(symbol.name, "file", placed.why);
    return std::move(*placed.place);
  }

  std::string unbuilt(const std::string& name, std::string_view why) const {
    return printableText(source_, kMaxEchoedPath) + ": symbol '" + printableText(name) +
           "' passed its check but cannot be built: " + std::string(why);
  }

  static Outline& take(std::unordered_map<std::size_t, Checked>& checked, std::size_t offset) {
    Checked& found = checked.at(offset);
    if (!found.outline) throw MovieError(found.refusal);
    return *found.outline;
  }

  static Outline outlineOf(Symbol symbol) {
    Outline outline{
        std::move(symbol.name), symbol.kind, std::move(symbol.language), std::move(symbol.variants), {}, {}, {}};
    outline.placed.reserve(symbol.placements.size());
    for (Placement& placement : symbol.placements) outline.placed.push_back(std::move(placement.symbol));
    outline.sounds.reserve(symbol.sounds.size());
    for (FrameSound& sound : symbol.sounds) outline.sounds.push_back(std::move(sound.sound));
    return outline;
  }

  // An object's members in name order, each name once with its last value:
  // the order and the values a JSON document's map of members gives.
  static std::vector<NamedValue> byName(Json object) {
    std::vector<NamedValue> members;
    members.reserve(object.size());
    for (std::size_t i = 0; i < object.size(); ++i) members.emplace_back(object.key(i), object.member(i));
    std::stable_sort(members.begin(), members.end(),
                     [](const NamedValue& a, const NamedValue& b) { return a.first < b.first; });
    std::vector<NamedValue> unique;
    unique.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
      unique.push_back(members[i]);
    }
    return unique;
  }

  static std::string refusalText(JsonDocument::Refusal refusal) {
    switch (refusal) {
      case JsonDocument::Refusal::TooDeep:
        return "nests arrays and objects more than " + std::to_string(JsonDocument::kMaxDepth) + " deep";
      case JsonDocument::Refusal::TooLarge: return "holds a string, array or object too large to read";
      case JsonDocument::Refusal::TooManyValues:
        return "holds more than " + std::to_string(JsonDocument::kMaxValues) + " values (names of members included)";
      case JsonDocument::Refusal::NotJson: break;
    }
    return "not valid JSON";
  }

  [[noreturn]] void fail(std::string_view symbol, std::string_view field, std::string_view problem) const {
    std::ostringstream message;
    message << printableText(source_, kMaxEchoedPath) << ": ";
    if (!symbol.empty()) message << "symbol '" << printableText(symbol) << "', ";
    if (!field.empty()) message << "field '" << field << "': ";
    message << problem;
    throw MovieError(message.str());
  }

  Json member(Json object, std::string_view symbol, std::string_view key) const {
    Json found = object.find(key);
    if (!found) fail(symbol, key, "missing");
    return found;
  }

  double number(Json object, std::string_view symbol, std::string_view key, double low, double high,
                std::optional<double> fallback = std::nullopt, const Where& where = {}) const {
    Json found = object.find(key);
    if (!found) {
      if (fallback) return *fallback;
      fail(symbol, where.field(key), "missing");
    }
    if (!found.isNumber()) fail(symbol, where.field(key), "must be a number");
    double value = found.asDouble();
    if (!std::isfinite(value) || value < low || value > high) {
      std::ostringstream range;
      range << "out of range " << low << ".." << high;
      fail(symbol, where.field(key), range.str());
    }
    return value;
  }

  int integer(Json object, std::string_view symbol, std::string_view key, int low, int high,
              std::optional<int> fallback = std::nullopt, const Where& where = {}) const {
    Json found = object.find(key);
    if (!found) {
      if (fallback) return *fallback;
      fail(symbol, where.field(key), "missing");
    }
    if (!found.isInteger()) fail(symbol, where.field(key), "must be a whole number");
    auto value = found.isUnsigned() && found.asUnsigned() > 1ull << 62 ? (1ll << 62) : found.asInteger();
    if (value < low || value > high) {
      fail(symbol, where.field(key), "out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    return static_cast<int>(value);
  }

  std::string_view string(Json object, std::string_view symbol, std::string_view key,
                          std::optional<std::string_view> fallback = std::nullopt, const Where& where = {}) const {
    Json found = object.find(key);
    if (!found) {
      if (fallback) return *fallback;
      fail(symbol, where.field(key), "missing");
    }
    if (!found.isString()) fail(symbol, where.field(key), "must be a string");
    return found.asString();
  }

  bool boolean(Json object, std::string_view symbol, std::string_view key) const {
    Json found = object.find(key);
    if (!found) return false;
    if (!found.isBoolean()) fail(symbol, key, "must be true or false");
    return found.asBoolean();
  }

  Color color(Json object, std::string_view symbol, std::string_view key) const {
    std::string_view text = string(object, symbol, key);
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

  void readHeader(Json root, MovieHeader& header) const {
    if (string(root, "", "format") != Movie::kFormatName) {
      fail("", "format", std::string("must be \"") + Movie::kFormatName + "\"");
    }
    integer(root, "", "version", Movie::kFormatVersion, Movie::kFormatVersion);
    header.frameRate = number(root, "", "frameRate", 1, 120);
    const Json stage = member(root, "", "stage");
    if (!stage.isObject()) fail("", "stage", "must be an object");
    header.stageWidth = integer(stage, "", "width", 1, 8192, std::nullopt, Where{"stage"});
    header.stageHeight = integer(stage, "", "height", 1, 8192, std::nullopt, Where{"stage"});
    header.main = string(root, "", "main");
  }

  Symbol readSymbol(const std::string& name, Json node) const {
    if (name.empty() || name.size() > 200) fail(name, "", "the symbol name must have 1 to 200 characters");
    if (!node.isObject()) fail(name, "", "must be an object");
    Symbol symbol;
    symbol.name = name;
    symbol.kind = kind(name, string(node, name, "kind"));
    switch (symbol.kind) {
      case SymbolKind::Clip: readClip(node, symbol); break;
      case SymbolKind::Button: readButton(node, symbol); break;
      case SymbolKind::Text: readText(node, symbol); break;
      case SymbolKind::Picture: readPicture(node, symbol); break;
      case SymbolKind::Shape: readShape(node, symbol); break;
      case SymbolKind::Sound: symbol.file = assetFile(node, symbol); break;
    }
    if (symbol.kind != SymbolKind::Text && symbol.kind != SymbolKind::Picture) refuseWords(node, name);
    if (registry_ && registry_->has(name) && symbol.kind != SymbolKind::Clip) {
      fail(name, "kind", "names a clip class and must be a clip");
    }
    return symbol;
  }

  // Only texts and pictures show words, so only they carry a language and
  // its variants; on a placement, `language` names the road instead.
  void refuseWords(Json node, std::string_view symbol) const {
    for (const char* field : {"language", "variants"}) {
      if (node.find(field)) fail(symbol, field, "is allowed on texts and pictures only");
    }
  }

  SymbolKind kind(std::string_view symbol, std::string_view text) const {
    static const std::pair<std::string_view, SymbolKind> kinds[] = {
        {"clip", SymbolKind::Clip},       {"button", SymbolKind::Button}, {"text", SymbolKind::Text},
        {"picture", SymbolKind::Picture}, {"shape", SymbolKind::Shape},   {"sound", SymbolKind::Sound}};
    for (const auto& [word, value] : kinds) {
      if (text == word) return value;
    }
    fail(symbol, "kind", "unknown kind '" + printableText(text) + "'");
  }

  void readClip(Json node, Symbol& symbol) const {
    symbol.frames = integer(node, symbol.name, "frames", 1, kMaxFrames);
    symbol.placements = placements(node, symbol, "placements", true);
    Json found = node.find("sounds");
    if (!found) return;
    if (!found.isArray()) fail(symbol.name, "sounds", "must be an array");
    symbol.sounds.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Json entry = found[i];
      const Where where{"sounds", i};
      if (!entry.isObject()) fail(symbol.name, where.name(), "must be an object");
      FrameSound& sound = symbol.sounds.emplace_back();
      sound.frame = integer(entry, symbol.name, "frame", 1, symbol.frames, std::nullopt, where);
      sound.last = integer(entry, symbol.name, "last", sound.frame, symbol.frames, 0, where);
      sound.sound = string(entry, symbol.name, "sound", std::nullopt, where);
    }
  }

  void readButton(Json node, Symbol& symbol) const {
    symbol.frames = 1;
    symbol.placements = placements(node, symbol, "parts", false);
  }

  std::vector<Placement> placements(Json node, const Symbol& symbol, std::string_view key, bool timed) const {
    std::vector<Placement> result;
    Json found = node.find(key);
    if (!found) return result;
    if (!found.isArray()) fail(symbol.name, key, "must be an array");
    result.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Json entry = found[i];
      const Where where{key, i};
      if (!entry.isObject()) fail(symbol.name, where.name(), "must be an object");
      Placement& p = result.emplace_back();
      p.name = string(entry, symbol.name, "name", "", where);
      p.symbol = string(entry, symbol.name, "symbol", std::nullopt, where);
      if (timed) {
        p.first = integer(entry, symbol.name, "first", 1, symbol.frames, std::nullopt, where);
        p.last = integer(entry, symbol.name, "last", 1, symbol.frames, std::nullopt, where);
        if (p.last < p.first) fail(symbol.name, where.field("last"), "ends before its first frame");
        p.depth = integer(entry, symbol.name, "depth", -1000000, 1000000, std::nullopt, where);
        p.language = languageCode(entry, symbol.name, where);
      } else {
        p.depth = static_cast<int>(i);
      }
      p.x = number(entry, symbol.name, "x", -kMaxCoordinate, kMaxCoordinate, 0.0, where);
      p.y = number(entry, symbol.name, "y", -kMaxCoordinate, kMaxCoordinate, 0.0, where);
    }
    if (timed) checkOverlaps(symbol.name, key, result);
    return result;
  }

  void checkOverlaps(std::string_view symbol, std::string_view key, std::vector<Placement>& list) const {
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return list[a].depth != list[b].depth ? list[a].depth < list[b].depth : list[a].first < list[b].first;
    });
    for (std::size_t k = 1; k < order.size(); ++k) {
      const Placement& before = list[order[k - 1]];
      const Placement& after = list[order[k]];
      if (before.depth == after.depth && after.first <= before.last) {
        fail(symbol, Where{key, order[k]}.name(), "overlaps another placement on depth " + std::to_string(after.depth));
      }
    }
    std::vector<Placement> sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
  }

  void readArea(Json node, Symbol& symbol) const {
    symbol.width = number(node, symbol.name, "width", 0, kMaxCoordinate);
    symbol.height = number(node, symbol.name, "height", 0, kMaxCoordinate);
  }

  static bool isLanguageCode(std::string_view code) {
    return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
  }
  static constexpr const char* kLanguageRule = "must be a language code of 1 to 16 letters a-z, digits, '-' or '_'";

  std::string languageCode(Json object, std::string_view symbol, const Where& where = {}) const {
    if (!object.find("language")) return "";
    std::string code(string(object, symbol, "language", std::nullopt, where));
    if (!isLanguageCode(code)) fail(symbol, where.field("language"), kLanguageRule);
    return code;
  }

  // The words of a text or picture: their language and the symbols shown
  // instead on the roads of other languages.
  void readLanguage(Json node, Symbol& symbol) const {
    symbol.language = languageCode(node, symbol.name);
    Json variants = node.find("variants");
    if (!variants) return;
    if (!variants.isObject()) fail(symbol.name, "variants", "must be an object of language codes and symbol names");
    if (variants.size() > 64) fail(symbol.name, "variants", "too many languages");
    for (const auto& [code, target] : byName(variants)) {
      std::string field = "variants." + printableText(code);
      if (!isLanguageCode(code)) fail(symbol.name, field, kLanguageRule);
      if (!target.isString()) fail(symbol.name, field, "must name a symbol");
      symbol.variants.emplace(std::string(code), std::string(target.asString()));
    }
  }

  void readText(Json node, Symbol& symbol) const {
    readArea(node, symbol);
    readLanguage(node, symbol);
    symbol.text = string(node, symbol.name, "text", "");
    if (symbol.text.size() > 10000) fail(symbol.name, "text", "too long");
    symbol.fontSize = number(node, symbol.name, "size", 1, 500, 16.0);
    symbol.bold = boolean(node, symbol.name, "bold");
    symbol.color = node.contains("color") ? color(node, symbol.name, "color") : Color{};
    std::string_view align = string(node, symbol.name, "align", "left");
    if (align == "left") symbol.align = TextAlign::Left;
    else if (align == "center") symbol.align = TextAlign::Center;
    else if (align == "right") symbol.align = TextAlign::Right;
    else fail(symbol.name, "align", "must be left, center or right");
  }

  void readPicture(Json node, Symbol& symbol) const {
    readArea(node, symbol);
    readLanguage(node, symbol);
    symbol.file = assetFile(node, symbol);
  }

  void readShape(Json node, Symbol& symbol) const {
    readArea(node, symbol);
    std::string_view shape = string(node, symbol.name, "shape", "rect");
    if (shape == "rect") symbol.shape = ShapeKind::Rect;
    else if (shape == "ellipse") symbol.shape = ShapeKind::Ellipse;
    else if (shape == "line") symbol.shape = ShapeKind::Line;
    else fail(symbol.name, "shape", "must be rect, ellipse or line");
    if (node.contains("fill")) symbol.fill = color(node, symbol.name, "fill");
    if (node.contains("stroke")) symbol.stroke = color(node, symbol.name, "stroke");
    symbol.strokeWidth = number(node, symbol.name, "strokeWidth", 0, 1000, 1.0);
    symbol.cornerRadius = number(node, symbol.name, "radius", 0, kMaxCoordinate, 0.0);
  }

  // The asset's path as the movie gives it; where it lives is found by the
  // check (assetPlace).
  std::string assetFile(Json node, const Symbol& symbol) const {
    std::string file(string(node, symbol.name, "file"));
    if (!isSafeAssetPath(file)) {
      fail(symbol.name, "file", "'" + printableText(file) + "' is not a plain relative path inside the movie's folder");
    }
    return file;
  }

  // The symbols in the movie's order, each with the symbols it places
  // resolved once through a hash index of the names.
  struct SymbolGraph {
    std::vector<const Outline*> symbols;
    std::vector<std::size_t> firstChild;  // symbols.size() + 1 offsets into children
    std::vector<std::size_t> children;    // ordinals in symbols
  };

  // `symbols` in name order.
  void checkReferences(const MovieHeader& header, const std::vector<Outline*>& symbols) const {
    SymbolGraph graph;
    graph.symbols.assign(symbols.begin(), symbols.end());
    std::unordered_map<std::string_view, std::size_t> ordinals;
    ordinals.reserve(symbols.size());
    for (const Outline* symbol : symbols) ordinals.emplace(symbol->name, ordinals.size());
    auto main = ordinals.find(header.main);
    if (main == ordinals.end()) fail("", "main", "names no symbol '" + printableText(header.main) + "'");
    if (symbols[main->second]->kind != SymbolKind::Clip) fail("", "main", "must name a clip");
    auto lookUp = [&](const std::string& name) -> const Outline* {
      auto found = ordinals.find(name);
      return found == ordinals.end() ? nullptr : graph.symbols[found->second];
    };
    graph.firstChild.reserve(graph.symbols.size() + 1);
    for (const Outline* symbol : graph.symbols) {
      graph.firstChild.push_back(graph.children.size());
      const char* key = symbol->kind == SymbolKind::Button ? "parts" : "placements";
      for (std::size_t i = 0; i < symbol->placed.size(); ++i) {
        const std::string& placed = symbol->placed[i];
        auto found = ordinals.find(placed);
        auto field = [&] { return key + ("[" + std::to_string(i) + "].symbol"); };
        if (found == ordinals.end()) fail(symbol->name, field(), "unknown symbol '" + printableText(placed) + "'");
        const Outline* target = graph.symbols[found->second];
        if (target->kind == SymbolKind::Sound) fail(symbol->name, field(), "a sound cannot be placed");
        if (symbol->kind == SymbolKind::Button &&
            (target->kind == SymbolKind::Clip || target->kind == SymbolKind::Button)) {
          fail(symbol->name, field(), "a button's parts are pictures, shapes and texts");
        }
        graph.children.push_back(found->second);
      }
      for (const auto& [code, name] : symbol->variants) checkVariant(*symbol, code, lookUp(name));
      for (std::size_t i = 0; i < symbol->sounds.size(); ++i) {
        const Outline* target = lookUp(symbol->sounds[i]);
        auto field = [&] { return "sounds[" + std::to_string(i) + "].sound"; };
        if (!target) fail(symbol->name, field(), "unknown symbol '" + printableText(symbol->sounds[i]) + "'");
        if (target->kind != SymbolKind::Sound) fail(symbol->name, field(), "must name a sound");
      }
    }
    graph.firstChild.push_back(graph.children.size());
    TreeWalk walk(graph.symbols.size());
    for (std::size_t ordinal = 0; ordinal < graph.symbols.size(); ++ordinal) treeExtent(graph, ordinal, walk);
  }

  void checkVariant(const Outline& symbol, const std::string& code, const Outline* target) const {
    const std::string field = "variants." + code;
    if (!target) fail(symbol.name, field, "unknown symbol '" + printableText(symbol.variants.at(code)) + "'");
    if (target->kind != symbol.kind) {
      fail(symbol.name, field,
           std::string("must name a ") + symbolKindName(symbol.kind) + ", not a " + symbolKindName(target->kind));
    }
    if (!target->variants.empty() && target != &symbol) {
      fail(symbol.name, field, "names '" + printableText(target->name) + "', which has variants of its own");
    }
    if (target->language != code) {
      fail(symbol.name, field,
           "names '" + printableText(target->name) + "', whose language is '" + target->language + "'");
    }
  }

  struct TreeExtent {
    double instances = 1;   // the most instances the symbol makes at once
    std::size_t depth = 1;  // the longest chain of nested symbols, itself included
  };

  struct TreeWalk {
    explicit TreeWalk(std::size_t symbols) : extents(symbols), open(symbols, false) {}
    std::vector<std::optional<TreeExtent>> extents;  // known once a symbol's walk ends
    std::vector<bool> open;                          // on the chain being walked
    std::size_t openCount = 0;
  };

  // Refuses cycles and trees too large or too deep to show. The walk itself
  // goes no deeper than the limit, whatever the order of the symbols.
  TreeExtent treeExtent(const SymbolGraph& graph, std::size_t ordinal, TreeWalk& walk) const {
    if (const auto& known = walk.extents[ordinal]) return *known;
    const Outline& symbol = *graph.symbols[ordinal];
    if (walk.open[ordinal]) fail(symbol.name, "placements", "places itself, directly or through other symbols");
    if (walk.openCount >= kMaxNesting) failTooDeep(symbol.name);
    walk.open[ordinal] = true;
    ++walk.openCount;
    TreeExtent extent;
    for (std::size_t c = graph.firstChild[ordinal]; c < graph.firstChild[ordinal + 1]; ++c) {
      TreeExtent placed = treeExtent(graph, graph.children[c], walk);
      extent.instances += placed.instances;
      extent.depth = std::max(extent.depth, placed.depth + 1);
      if (extent.instances > kMaxInstances) fail(symbol.name, "placements", "makes too many instances");
      if (extent.depth > kMaxNesting) failTooDeep(symbol.name);
    }
    walk.open[ordinal] = false;
    --walk.openCount;
    walk.extents[ordinal] = extent;
    return extent;
  }

  [[noreturn]] void failTooDeep(const std::string& symbol) const {
    fail(symbol, "placements", "nests symbols more than " + std::to_string(kMaxNesting) + " deep");
  }

  std::string source_;
  std::filesystem::path folder_;
  // Made at the first asset: a movie without any does not reach the disk.
  std::optional<AssetPathResolver> assets_;
  const ClassRegistry* registry_;
};

std::shared_ptr<const Movie> Movie::parse(std::string_view text, const std::string& source,
                                          const std::filesystem::path& folder, const ClassRegistry* registry) {
  return MovieParser(source, folder, registry).parse(std::string(text));
}

std::shared_ptr<const Movie> Movie::load(const std::filesystem::path& file, const ClassRegistry* registry) {
  std::string problem;
  std::optional<std::string> text = readRegularFile(file, kMaxInputFileBytes, problem);
  if (!text) throw MovieError(printableText(file.string(), kMaxEchoedPath) + ": " + problem);
  return MovieParser(file.string(), file.parent_path(), registry).parse(std::move(*text));
}

const Symbol& Movie::variantFor(const Symbol& symbol, std::string_view language) const {
  if (symbol.variants.empty() || language.empty()) return symbol;
  auto variant = symbol.variants.find(language);
  if (variant == symbol.variants.end()) return symbol;
  const Symbol* shown = find(variant->second);
  return shown ? *shown : symbol;
}

const Symbol* Movie::find(std::string_view name) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) return nullptr;
  Entry& entry = found->second;
  if (!entry.built) entry.built = MovieParser::build(*this, found->first, entry);
  return entry.built.get();
}

}  // namespace rs
