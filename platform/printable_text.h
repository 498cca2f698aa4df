#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rs {

// The most characters of outside text (a movie's names, a script's words)
// that a message echoes.
inline constexpr std::size_t kMaxEchoedText = 80;
// The same for a path on disk, which the install folder makes longer.
inline constexpr std::size_t kMaxEchoedPath = 1024;
// The same for a debug log line, which carries a reason an ad network gives.
inline constexpr std::size_t kMaxEchoedLine = 1024;

// Outside text as a message may echo it: control characters (C0, DEL and
// C1) and every byte that is not part of a well-formed UTF-8 character
// written as \xNN, so that nothing a terminal obeys comes through, and
// cut at `limit` bytes, on a character boundary, with "..." after the cut.
std::string printableText(std::string_view text, std::size_t limit = kMaxEchoedText);

}  // namespace rs
