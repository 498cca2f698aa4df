#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

class ClassRegistry;

// A movie file refused as a whole; the message names the file, the symbol
// and the field.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SymbolKind { Clip, Button, Text, Picture, Shape, Sound };

const char* symbolKindName(SymbolKind kind);

struct Color {
  unsigned char r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color&) const = default;
};

// One continuous span of frames on one depth of a timeline.
struct Placement {
  std::string name;  // instance name; may be empty
  std::string symbol;
  int first = 1;
  int last = 1;
  int depth = 0;
  double x = 0;
  double y = 0;
  // The language of the road this instance stands on; empty: the
  // language of the nearest enclosing instance that names one.
  std::string language;
  bool covers(int frame) const { return frame >= first && frame <= last; }
};

// A sound started when the playhead enters `frame`. With a span (`last`
// set), it stops when the playhead leaves frame..last, when the clip
// leaves the display, or when `frame` is entered again; without one it
// plays to its end.
struct FrameSound {
  int frame = 1;
  int last = 0;  // 0: no span
  std::string sound;
  bool hasSpan() const { return last > 0; }
  bool spans(int at) const { return at >= frame && at <= last; }
};

enum class ShapeKind { Rect, Ellipse, Line };
enum class TextAlign { Left, Center, Right };

struct Symbol {
  std::string name;
  SymbolKind kind = SymbolKind::Clip;

  // clip and button
  int frames = 1;                     // a button has one
  std::vector<Placement> placements;  // sorted by depth, then first frame
  std::vector<FrameSound> sounds;     // clip only

  // picture, shape, text: the drawn area
  double width = 0;
  double height = 0;

  // picture and sound: path relative to the movie's folder
  std::string file;
  std::filesystem::path resolvedFile;

  // shape
  ShapeKind shape = ShapeKind::Rect;
  std::optional<Color> fill;
  std::optional<Color> stroke;
  double strokeWidth = 1;
  double cornerRadius = 0;

  // text and picture: the language of the words shown, empty when the
  // symbol shows none; and the symbol shown instead on a road of another
  // language (language code -> symbol of the same kind)
  std::string language;
  std::map<std::string, std::string, std::less<>> variants;

  // text
  std::string text;
  double fontSize = 16;
  bool bold = false;
  Color color{};
  TextAlign align = TextAlign::Left;
};

struct MovieHeader {
  double frameRate = 24;
  int stageWidth = 480;
  int stageHeight = 800;
  std::string main;
};

// A parsed and validated movie file. Immutable once built: it keeps its
// text, and each symbol is built from its part of it when first found.
class Movie {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kFormatName = "rhythmsteps-movie";

  // Parses and validates; throws MovieError. `source` names the file in
  // messages; `folder` is where its assets live. Symbols whose names are
  // registered classes must be clips.
  static std::shared_ptr<const Movie> parse(std::string_view text, const std::string& source,
                                            const std::filesystem::path& folder,
                                            const ClassRegistry* registry = nullptr);
  static std::shared_ptr<const Movie> load(const std::filesystem::path& file, const ClassRegistry* registry = nullptr);

  const MovieHeader& header() const { return header_; }
  const std::string& source() const { return source_; }
  const std::filesystem::path& folder() const { return folder_; }
  // Null for a name the movie does not hold. A symbol that passed the check
  // and still cannot be built is a fault of the reader: std::logic_error.
  const Symbol* find(std::string_view name) const;
  // The check made sure the movie holds it.
  const Symbol& mainSymbol() const { return *find(header_.main); }
  // The symbol to show for `symbol` on a road of `language`: its variant
  // for that language, or the symbol itself.
  const Symbol& variantFor(const Symbol& symbol, std::string_view language) const;

 private:
  friend class MovieParser;
  MovieHeader header_;
  std::string source_;
  std::filesystem::path folder_;
  std::string text_;
  struct Entry {
    std::size_t textOffset = 0;
    std::size_t textLength = 0;
    std::string resolvedFile;       // picture and sound
    std::unique_ptr<Symbol> built;  // once found
  };
  // One thread finds symbols (the runtime's rule), so building one on the
  // way needs no lock.
  mutable std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace rs
