#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rs {

// An asset path of a movie: relative, '/'-separated segments of letters,
// digits, '.', '_' and '-', with no empty, "." or ".." segment.
bool isSafeAssetPath(std::string_view path);

// The asset's place on disk, when the path is safe and the place, with
// symbolic links followed, stays inside `folder`.
std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& folder,
                                                      std::string_view path);

}  // namespace rs
