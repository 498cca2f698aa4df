#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rs {

// The most a movie, picture or sound file may hold: far above what the
// course ships, far below what would exhaust a phone.
inline constexpr std::uintmax_t kMaxInputFileBytes = std::uintmax_t{64} << 20;

// The whole of a regular file of at most `maxBytes`. A FIFO, device or
// socket in its place is refused at once instead of being waited on, and a
// larger file before any of it is read. Null with `problem` set ("cannot be
// read: ...", "is a FIFO, not a regular file", ...), without the path.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& problem);

}  // namespace rs
