#pragma once

#include <string_view>

namespace rs {

// A web address safe to hand to the system's browser: "https://", a host of
// letters, digits, '-' and '.', an optional port, then only the plain
// characters of a path and query. Anything with blanks, control
// characters, quotes, shell characters or a user part is refused.
bool isSafeWebAddress(std::string_view address);

}  // namespace rs
