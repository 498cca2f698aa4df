#include "platform/headless/headless_debug_log.h"

#include <ostream>

namespace rs {

HeadlessDebugLog::HeadlessDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file,
                                   Diagnostics& diagnostics)
    : err_(err), file_(file, diagnostics) {}

void HeadlessDebugLog::write(const std::string& line) {
  lines_.push_back(line);
  err_ << "debug: " << line << '\n';
  file_.write(line);
}

std::vector<std::string> HeadlessDebugLog::take() {
  std::vector<std::string> taken;
  taken.swap(lines_);
  return taken;
}

}  // namespace rs
