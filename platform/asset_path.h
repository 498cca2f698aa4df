#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

// An asset path of a movie: relative, '/'-separated segments of letters,
// digits, '.', '_' and '-', with no empty, "." or ".." segment.
bool isSafeAssetPath(std::string_view path);

// The asset's place on disk, when the path is safe and the place, with
// symbolic links followed, stays inside `folder`.
std::optional<std::filesystem::path> resolveAssetPath(const std::filesystem::path& folder, std::string_view path);

// The same for many paths of one folder: the folder is made canonical once
// (canonicalAssetFolder, null when it cannot be), then each path resolves
// against it (resolveAssetPathIn) with the same answer resolveAssetPath gives.
std::optional<std::filesystem::path> canonicalAssetFolder(const std::filesystem::path& folder);
std::optional<std::filesystem::path> resolveAssetPathIn(const std::filesystem::path& canonicalFolder,
                                                        std::string_view path);

// Why a safe `path` found no place in `folder`, for a message: which
// segment is a link leading outside, looping or to nothing, or which folder
// on the way cannot be read (with the system's reason). It starts with the
// path, quoted.
std::string whyAssetPathHasNoPlace(const std::filesystem::path& folder, std::string_view path);

}  // namespace rs
