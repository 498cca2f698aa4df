#include "platform/headless/headless_debug_log.h"

#include <ostream>

namespace rs {

HeadlessDebugLog::HeadlessDebugLog(std::ostream& err,
                                   const std::optional<std::filesystem::path>& file)
    : err_(err) {
  if (file) file_.open(*file, std::ios::out | std::ios::app);
}

void HeadlessDebugLog::write(const std::string& line) {
  lines_.push_back(line);
  err_ << "debug: " << line << '\n';
  if (file_.is_open()) file_ << line << '\n' << std::flush;
}

std::vector<std::string> HeadlessDebugLog::take() {
  std::vector<std::string> taken;
  taken.swap(lines_);
  return taken;
}

}  // namespace rs
