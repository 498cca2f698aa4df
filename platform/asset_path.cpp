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

// A link whose target is missing resolves only lexically, so where it leads
// cannot be checked; such a path is refused.
bool passesDanglingLink(const std::filesystem::path& base, std::string_view path) {
  std::filesystem::path place = base;
  for (const auto& segment : std::filesystem::path(path)) {
    place /= segment;
    std::error_code error;
    auto status = std::filesystem::symlink_status(place, error);
    if (error || !std::filesystem::exists(status)) return false;  // nothing more on disk
    if (std::filesystem::is_symlink(status) && !std::filesystem::exists(place, error)) return true;
  }
  return false;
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

std::optional<std::filesystem::path> canonicalAssetFolder(const std::filesystem::path& folder) {
  std::error_code error;
  auto base = std::filesystem::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  return base;
}

namespace {

// The common case answered with one lstat a segment: every segment exists
// below an absolute canonical folder and none is a link, so the canonical
// place is the folder and the segments as they stand. Null when that is not
// so, and the full resolution must decide.
std::optional<std::filesystem::path> plainPlace(const std::filesystem::path& base, std::string_view path) {
  if (!base.is_absolute()) return std::nullopt;
  std::filesystem::path place = base;
  for (const auto& segment : std::filesystem::path(path)) {
    place /= segment;
    std::error_code error;
    auto status = std::filesystem::symlink_status(place, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_symlink(status)) return std::nullopt;
  }
  return place;
}

}  // namespace

std::optional<std::filesystem::path> resolveAssetPathIn(const std::filesystem::path& base, std::string_view path) {
  if (!isSafeAssetPath(path)) return std::nullopt;
  if (auto plain = plainPlace(base, path)) return plain;
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(base / std::filesystem::path(path), error);
  if (error || !isWithin(resolved, base) || passesDanglingLink(base, path)) return std::nullopt;
  return resolved;
}

std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& folder, std::string_view path) {
  if (!isSafeAssetPath(path)) return std::nullopt;
  auto base = canonicalAssetFolder(folder);
  if (!base) return std::nullopt;
  return resolveAssetPathIn(*base, path);
}

namespace {

std::string quoted(const std::filesystem::path& path) {
  return "'" + printableText(path.string(), kMaxEchoedPath) + "'";
}

std::string unreadableFolder(int error, const std::filesystem::path& place) {
  return std::string(" cannot be read: ") + std::strerror(error) + " (" + quoted(place) + ")";
}

// Why the link at `place` (reached as `shown`) is refused; empty when it
// leads to a place inside `base`.
std::string whyLinkIsRefused(const std::filesystem::path& base, const std::filesystem::path& place,
                             const std::filesystem::path& shown) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink(place, error);
  const std::string link = quoted(shown) + " is a link";
  auto resolved = std::filesystem::canonical(place, error);
  if (error == std::errc::too_many_symbolic_link_levels) return " is refused: " + link + " that loops";
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    return " is refused: " + link + " to " + quoted(target) + ", which does not exist";
  }
  if (error) return unreadableFolder(error.value(), place);
  if (!isWithin(resolved, base)) {
    return " leads outside the movie's folder: " + link + " to " + quoted(resolved);
  }
  return "";
}

}  // namespace

std::string whyAssetPathHasNoPlace(const std::filesystem::path& folder, std::string_view path) {
  const std::string named = "'" + printableText(path) + "'";
  std::error_code error;
  const auto base = std::filesystem::canonical(folder, error);
  if (error) return named + unreadableFolder(error.value(), folder);
  std::filesystem::path place = base;
  std::filesystem::path shown;
  for (const auto& segment : std::filesystem::path(path)) {
    place /= segment;
    shown /= segment;
    struct stat status {};
    if (::lstat(place.c_str(), &status) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) break;
      return named + unreadableFolder(errno, place.parent_path());
    }
    if (S_ISLNK(status.st_mode)) {
      if (std::string why = whyLinkIsRefused(base, place, shown); !why.empty()) return named + why;
    }
  }
  return named + " leads outside the movie's folder";
}

}  // namespace rs
