#pragma once

#include <string_view>

namespace rs {

// Reads "on" or "off" into `value`; false, and `value` untouched, for any
// other word.
bool readOnOff(std::string_view word, bool& value);

}  // namespace rs
