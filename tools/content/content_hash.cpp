#include "tools/content/content_hash.h"

#include <cstdint>

namespace rs::content {

std::string contentHash(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static const char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = digits[hash & 15];
    hash >>= 4;
  }
  return out;
}

}  // namespace rs::content
