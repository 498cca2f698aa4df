#include "platform/web_address.h"

namespace rs {

namespace {

constexpr std::size_t kMaxAddress = 2048;

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isHostChar(char c) { return isAlnum(c) || c == '-' || c == '.'; }

// Unreserved and a few reserved characters of RFC 3986; no quote, blank,
// '$', ';', '(', ')', '`', '\\', '|', '<', '>', '{', '}' or '^'.
bool isPathChar(char c) {
  if (isAlnum(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '/':
    case '?':
    case '#':
    case '&':
    case '=':
    case '+':
    case ',':
    case '%':
    case ':':
    case '@': return true;
    default: return false;
  }
}

bool isSafeHost(std::string_view host) {
  if (host.empty() || host.front() == '-' || host.front() == '.' || host.back() == '-' || host.back() == '.')
    return false;
  for (char c : host) {
    if (!isHostChar(c)) return false;
  }
  return host.find("..") == std::string_view::npos;
}

bool isSafePort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool isSafeWebAddress(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  if (address.size() > kMaxAddress || address.substr(0, scheme.size()) != scheme) return false;
  std::string_view rest = address.substr(scheme.size());
  std::size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
  std::size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (!isSafeHost(host)) return false;
  if (colon != std::string_view::npos && !isSafePort(authority.substr(colon + 1))) return false;
  for (char c : tail) {
    if (!isPathChar(c)) return false;
  }
  return true;
}

}  // namespace rs
