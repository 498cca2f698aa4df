#include "platform/sdl/desktop_debug_log.h"

#include <ostream>

namespace rs {

DesktopDebugLog::DesktopDebugLog(std::ostream& err,
                                 const std::optional<std::filesystem::path>& file)
    : err_(err) {
  if (!file) return;
  file_.open(*file, std::ios::out | std::ios::app);
  fileOk_ = file_.is_open();
}

void DesktopDebugLog::write(const std::string& line) {
  err_ << "debug: " << line << '\n' << std::flush;
  if (file_.is_open()) file_ << line << '\n' << std::flush;
}

}  // namespace rs
