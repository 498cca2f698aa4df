#include "platform/printable_text.h"

#include <cstdint>

namespace rs {

namespace {

void appendEscaped(std::string& out, unsigned char c) {
  static const char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 15];
}

bool isContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 character at `at` that is not a C1
// control (U+0080..U+009F), within `end`; 0 when there is none there, so
// that a lone byte such as 0x9b, which some terminals take as a control,
// is escaped like one.
std::size_t printableCharacterLength(std::string_view text, std::size_t at, std::size_t end) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2, code = lead & 0x1f;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, code = lead & 0x0f;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, code = lead & 0x07;
  if (length == 0 || at + length > end) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(next)) return 0;
    code = code << 6 | (next & 0x3f);
  }
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool wellFormed = code >= kSmallest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
  return wellFormed && code > 0x9f ? length : 0;
}

}  // namespace

std::string printableText(std::string_view text, std::size_t limit) {
  std::size_t end = text.size();
  if (end > limit) {
    end = limit;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  }
  std::string out;
  out.reserve(end + 3);
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      appendEscaped(out, c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const std::size_t length = printableCharacterLength(text, i, end); length > 0) {
      out.append(text.substr(i, length));
      i += length - 1;
    } else {
      appendEscaped(out, c);
    }
  }
  if (end < text.size()) out += "...";
  return out;
}

}  // namespace rs
