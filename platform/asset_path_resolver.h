#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// Resolves the many asset paths of one movie folder with the answers
// resolveAssetPath gives, at a cost of a few system calls for each distinct
// folder rather than several for every path: the folder is made canonical
// once, and each folder the paths pass through is listed once. A path whose
// segments all appear in those listings as no symbolic link is the folder
// and the segments as they stand; any other path (a link, a missing file, a
// folder that cannot be listed) takes resolveAssetPathIn's full resolution.
class AssetPathResolver {
 public:
  explicit AssetPathResolver(const std::filesystem::path& folder);

  std::optional<std::filesystem::path> resolve(std::string_view path);
  // The same place as the path's text, without splitting it into a path.
  std::optional<std::string> resolveText(std::string_view path);

 private:
  // The names in one folder that exist and are no link, sorted; null when
  // the folder is not known to be a plain folder inside the base.
  using Listing = std::optional<std::vector<std::string>>;

  std::string plainPlace(std::string_view path) const;
  const Listing& listing(std::string_view directory);
  Listing list(std::string_view directory);
  static bool holds(const Listing& listing, std::string_view name);

  std::optional<std::filesystem::path> base_;
  std::map<std::string, Listing, std::less<>> listings_;  // by path relative to base_, "" for base_
};

}  // namespace rs
