#include "frontends/headless/headless_debug_log.h"

namespace rs {

void HeadlessDebugLog::write(const std::string& line) {
  const std::string shown = shownLine(line);
  lines_.add(shown);
  writeShown(shown);
}

}  // namespace rs
