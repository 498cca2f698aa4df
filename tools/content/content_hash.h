#pragma once

#include <string>
#include <string_view>

namespace rs::content {

// A stable 64-bit FNV-1a digest of `text` as 16 hex digits: rendered files
// are named by it, so files that show the same thing are rendered once.
std::string contentHash(std::string_view text);

}  // namespace rs::content
