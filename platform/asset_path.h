#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

// An asset path of a movie: relative, '/'-separated segments of letters,
// digits, '.', '_' and '-', with no empty, "." or ".." segment.
bool isSafeAssetPath(std::string_view path);

// Where an asset path leads: its place on disk, with symbolic links
// followed, or why it has none.
struct AssetPlace {
  std::optional<std::string> place;  // as the system spells it
  // For a message, starting with the path, quoted: which segment is a link
  // leading outside, looping or to nothing, or which folder on the way
  // cannot be read (with the system's reason). Empty when placed.
  std::string why;
};

// A safe path has a place when that place stays inside `folder`. A file
// that is missing still has one (opening it says so); a link whose target
// is missing has none, since where it leads cannot be checked.
AssetPlace placeAssetPath(const std::filesystem::path& folder, std::string_view path);
std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& folder, std::string_view path);

// The same for many paths of one folder: the folder is made canonical once
// (canonicalAssetFolder), then each path is placed against it.
struct AssetFolder {
  std::optional<std::filesystem::path> canonical;
  std::string why;  // why the folder cannot be made canonical
};
AssetFolder canonicalAssetFolder(const std::filesystem::path& folder);
AssetPlace placeAssetPathIn(const AssetFolder& folder, std::string_view path);

}  // namespace rs
