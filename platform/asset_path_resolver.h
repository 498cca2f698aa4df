#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_path.h"

namespace rs {

// Places the many asset paths of one movie folder with the answers
// placeAssetPath gives, at a cost of a few system calls for each distinct
// folder rather than several for every path: the folder is made canonical
// once, and each folder the paths pass through is listed once. A path whose
// segments all appear in those listings as no symbolic link is the folder
// and the segments as they stand; any other path (a link, a missing file, a
// folder that cannot be listed) is walked segment by segment.
class AssetPathResolver {
 public:
  explicit AssetPathResolver(const std::filesystem::path& folder);

  AssetPlace place(std::string_view path);
  std::optional<std::filesystem::path> resolve(std::string_view path);

 private:
  // The names in one folder that exist and are no link, sorted; null when
  // the folder is not known to be a plain folder inside the base.
  using Listing = std::optional<std::vector<std::string>>;

  std::string listedPlace(std::string_view path) const;
  const Listing& listing(std::string_view directory);
  Listing list(std::string_view directory);
  static bool holds(const Listing& listing, std::string_view name);

  AssetFolder folder_;
  std::map<std::string, Listing, std::less<>> listings_;  // by path relative to the base, "" for the base
};

}  // namespace rs
