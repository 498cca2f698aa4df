#include "platform/asset_path.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <sys/stat.h>

#include "platform/printable_text.h"

namespace rs {

namespace {

constexpr std::size_t kMaxAssetPath = 240;

bool isSegmentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

bool isSafeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  if (segment.front() == '-') return false;
  for (char c : segment) {
    if (!isSegmentChar(c)) return false;
  }
  return true;
}

bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto innerIt = inner.begin();
  for (auto outerIt = outer.begin(); outerIt != outer.end(); ++outerIt, ++innerIt) {
    if (outerIt->empty()) continue;  // trailing separator
    if (innerIt == inner.end() || *innerIt != *outerIt) return false;
  }
  return true;
}

}  // namespace

bool isSafeAssetPath(std::string_view path) {
  if (path.empty() || path.size() > kMaxAssetPath) return false;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = path.find('/', begin);
    std::string_view segment = path.substr(begin, end == std::string_view::npos ? end : end - begin);
    if (!isSafeSegment(segment)) return false;
    if (end == std::string_view::npos) return true;
    begin = end + 1;
  }
}

namespace {

std::string quoted(const std::filesystem::path& path) {
  return "'" + printableText(path.string(), kMaxEchoedPath) + "'";
}

std::string unreadable(int error, const std::filesystem::path& place) {
  return std::string(" cannot be read: ") + std::strerror(error) + " (" + quoted(place) + ")";
}

// One step of the walk down a path's segments. `place` is the folder and
// the segments so far as written (the system follows the links on the
// way), `resolved` the same with every link followed.
struct Walk {
  const std::filesystem::path& base;
  std::filesystem::path place;
  std::filesystem::path resolved;
  std::filesystem::path shown;  // the segments so far
};

// Follows the link the walk stands on; the reason it is refused when it
// loops, leads to nothing or leads outside the base.
std::string followLink(Walk& walk) {
  std::error_code error;
  const std::string link = quoted(walk.shown) + " is a link";
  auto target = std::filesystem::canonical(walk.place, error);
  if (error == std::errc::too_many_symbolic_link_levels) return " is refused: " + link + " that loops";
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    std::error_code ignored;
    return " is refused: " + link + " to " + quoted(std::filesystem::read_symlink(walk.place, ignored)) +
           ", which does not exist";
  }
  if (error) return unreadable(error.value(), walk.place);
  if (!isWithin(target, walk.base)) return " leads outside the movie's folder: " + link + " to " + quoted(target);
  walk.resolved = std::move(target);
  return "";
}

// Takes the rest of the path as written once nothing more is on disk.
void appendRest(Walk& walk, std::filesystem::path::iterator segment, std::filesystem::path::iterator end) {
  for (; segment != end; ++segment) walk.resolved /= *segment;
}

AssetPlace refused(std::string_view path, std::string why) {
  return {std::nullopt, "'" + printableText(path) + "'" + why};
}

}  // namespace

AssetFolder canonicalAssetFolder(const std::filesystem::path& folder) {
  const std::filesystem::path named = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code error;
  auto base = std::filesystem::weakly_canonical(named, error);
  if (error) return {std::nullopt, unreadable(error.value(), named)};
  return {std::move(base), ""};
}

// One lstat a segment; a link costs a canonical resolution, checked to stay
// inside the folder.
AssetPlace placeAssetPathIn(const AssetFolder& folder, std::string_view path) {
  if (!isSafeAssetPath(path)) return refused(path, " is not a safe asset path");
  if (!folder.canonical) return refused(path, folder.why);
  Walk walk{*folder.canonical, *folder.canonical, *folder.canonical, {}};
  const std::filesystem::path segments(path);
  for (auto segment = segments.begin(); segment != segments.end(); ++segment) {
    walk.place /= *segment;
    walk.shown /= *segment;
    struct stat status {};
    if (::lstat(walk.place.c_str(), &status) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) return refused(path, unreadable(errno, walk.place.parent_path()));
      appendRest(walk, segment, segments.end());
      break;
    }
    if (!S_ISLNK(status.st_mode)) {
      walk.resolved /= *segment;
    } else if (std::string why = followLink(walk); !why.empty()) {
      return refused(path, why);
    }
  }
  return {walk.resolved.native(), ""};
}

AssetPlace placeAssetPath(const std::filesystem::path& folder, std::string_view path) {
  if (!isSafeAssetPath(path)) return refused(path, " is not a safe asset path");
  return placeAssetPathIn(canonicalAssetFolder(folder), path);
}

std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& folder, std::string_view path) {
  std::optional<std::string> place = placeAssetPath(folder, path).place;
  if (!place) return std::nullopt;
  return std::filesystem::path(std::move(*place));
}

}  // namespace rs
