// The asset path check. Whenever it accepts a path, the resolved place lies
// inside the movie's folder (symbolic links followed) and has no ".."
// segment; the check and the resolution agree on what is safe.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fuzz/support/asset_folder.h"
#include "fuzz/support/fuzz_check.h"
#include "platform/asset_path.h"

namespace {

namespace fs = std::filesystem;

bool lexicallyInside(const fs::path& inner, const fs::path& outer) {
  auto innerIt = inner.begin();
  for (auto outerIt = outer.begin(); outerIt != outer.end(); ++outerIt, ++innerIt) {
    if (outerIt->empty()) continue;
    if (innerIt == inner.end() || *innerIt != *outerIt) return false;
  }
  return true;
}

bool hasDotDot(const fs::path& path) {
  for (const auto& segment : path) {
    if (segment == "..") return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const fs::path& folder = rs::fuzz::sharedAssetFolder().path();
  static const fs::path base = fs::canonical(folder);

  const bool safe = rs::isSafeAssetPath(path);
  const auto resolved = rs::resolveAssetPath(folder, path);
  RS_FUZZ_CHECK(safe || !resolved, "a refused path was resolved");
  if (!safe) return 0;

  RS_FUZZ_CHECK(!path.empty() && path.front() != '/', "an accepted path is absolute or empty");
  RS_FUZZ_CHECK(path.find('\0') == std::string_view::npos, "an accepted path holds a NUL");
  RS_FUZZ_CHECK(path.find('\\') == std::string_view::npos, "an accepted path holds a backslash");
  RS_FUZZ_CHECK(path.find("//") == std::string_view::npos, "an accepted path has an empty segment");
  RS_FUZZ_CHECK(!hasDotDot(fs::path(path)), "an accepted path has a '..' segment");
  if (!resolved) return 0;

  RS_FUZZ_CHECK(resolved->is_absolute(), "the resolved place is not absolute");
  RS_FUZZ_CHECK(!hasDotDot(*resolved), "the resolved place has a '..' segment");
  RS_FUZZ_CHECK(lexicallyInside(*resolved, base), "the resolved place lies outside the folder");
  std::error_code error;
  const fs::path real = fs::canonical(*resolved, error);
  if (!error) RS_FUZZ_CHECK(lexicallyInside(real, base), "the real file lies outside the folder");
  return 0;
}
