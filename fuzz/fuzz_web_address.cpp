// The web address check. Whatever it accepts can be handed to the system's
// browser as one argument with no shell in between and no way to read as an
// option: "https://", no control character, blank, quote or shell character.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_check.h"
#include "platform/web_address.h"

namespace {

bool isForbidden(unsigned char c) {
  if (c < 0x20 || c >= 0x7f) return true;
  switch (c) {
    case ' ':
    case '"':
    case '\'':
    case ';':
    case '$':
    case '`':
    case '(':
    case ')':
    case '|':
    case '\\':
    case '<':
    case '>':
    case '{':
    case '}': return true;
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  if (!rs::isSafeWebAddress(address)) return 0;

  RS_FUZZ_CHECK(address.substr(0, 8) == "https://", "an accepted address is not https");
  RS_FUZZ_CHECK(address.front() != '-', "an accepted address starts with '-'");
  for (unsigned char c : address) {
    RS_FUZZ_CHECK(!isForbidden(c), "an accepted address holds a forbidden character");
  }
  const std::string_view rest = address.substr(8);
  RS_FUZZ_CHECK(!rest.empty() && rest.front() != '-' && rest.front() != '.' && rest.front() != '/',
                "an accepted address has no plain host");
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  RS_FUZZ_CHECK(rest.substr(0, authorityEnd).find('@') == std::string_view::npos,
                "an accepted address has a user part");
  return 0;
}
