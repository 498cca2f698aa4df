#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace rs {

// The two text fonts of the window, DejaVu Sans and DejaVu Sans Bold, each
// opened once per pixel size. A font file is read like every other file the
// app reads: a regular file of bounded size, never waited on. SDL_ttf must
// be initialised while the shelf lives.
class FontShelf {
 public:
  // The fonts are DejaVuSans.ttf and DejaVuSans-Bold.ttf in `folder`.
  explicit FontShelf(const std::filesystem::path& folder);
  FontShelf(std::filesystem::path regular, std::filesystem::path bold)
      : regular_(std::move(regular)), bold_(std::move(bold)) {}
  ~FontShelf();
  FontShelf(const FontShelf&) = delete;
  FontShelf& operator=(const FontShelf&) = delete;

  // Null when the font cannot be opened; `problem` then says why, once for
  // a file that cannot be read and once per size that cannot be opened.
  TTF_Font* font(int pixels, bool bold, std::string& problem);

 private:
  const std::string* fileBytes(bool bold, std::string& problem);
  std::string fileName(bool bold) const;

  std::filesystem::path regular_;
  std::filesystem::path bold_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // null: could not be opened
  // The fonts' bytes by weight, which their faces read from; null: unreadable.
  std::map<bool, std::optional<std::string>> files_;
};

}  // namespace rs
