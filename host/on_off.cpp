#include "host/on_off.h"

namespace rs {

bool readOnOff(std::string_view word, bool& value) {
  if (word != "on" && word != "off") return false;
  value = word == "on";
  return true;
}

}  // namespace rs
