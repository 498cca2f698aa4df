#include "platform/asset_path_resolver.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include <dirent.h>

namespace rs {

namespace {

// A folder holding more entries than this is not listed; its paths resolve
// one by one.
constexpr std::size_t kMaxListed = 1 << 18;

std::string_view parentOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view lastSegment(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

AssetPathResolver::AssetPathResolver(const std::filesystem::path& folder) : folder_(canonicalAssetFolder(folder)) {}

AssetPlace AssetPathResolver::place(std::string_view path) {
  if (folder_.canonical && folder_.canonical->is_absolute() && isSafeAssetPath(path) &&
      holds(listing(parentOf(path)), lastSegment(path))) {
    return {listedPlace(path), ""};
  }
  return placeAssetPathIn(folder_, path);
}

std::optional<std::filesystem::path> AssetPathResolver::resolve(std::string_view path) {
  std::optional<std::string> found = place(path).place;
  if (!found) return std::nullopt;
  return std::filesystem::path(std::move(*found));
}

// The base and the segments as they stand, built in one string.
std::string AssetPathResolver::listedPlace(std::string_view path) const {
  const std::string& base = folder_.canonical->native();
  std::string place;
  place.reserve(base.size() + 1 + path.size());
  place += base;
  if (place.empty() || place.back() != '/') place += '/';
  place += path;
  return place;
}

const AssetPathResolver::Listing& AssetPathResolver::listing(std::string_view directory) {
  if (auto known = listings_.find(directory); known != listings_.end()) return known->second;
  Listing made = list(directory);
  return listings_.emplace(std::string(directory), std::move(made)).first->second;
}

// A folder below the base is listed only when its parent's listing shows it
// as no link, so every folder of a listed chain is plain.
AssetPathResolver::Listing AssetPathResolver::list(std::string_view directory) {
  if (!directory.empty() && !holds(listing(parentOf(directory)), lastSegment(directory))) return std::nullopt;
  const std::filesystem::path folder = *folder_.canonical / std::filesystem::path(directory);
  std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), ::closedir);
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(entries.get())) {
    if (names.size() >= kMaxListed) return std::nullopt;
    if (entry->d_type == DT_LNK) continue;
    if (entry->d_type == DT_UNKNOWN) {  // the file system does not say: ask it
      std::error_code error;
      auto status = std::filesystem::symlink_status(folder / entry->d_name, error);
      if (error || std::filesystem::is_symlink(status)) continue;
    }
    names.emplace_back(entry->d_name);
  }
  if (errno != 0) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

bool AssetPathResolver::holds(const Listing& listing, std::string_view name) {
  return listing && std::binary_search(listing->begin(), listing->end(), name, std::less<>());
}

}  // namespace rs
