#include "platform/sdl/desktop_debug_log.h"

#include <ostream>

namespace rs {

DesktopDebugLog::DesktopDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file,
                                 Diagnostics& diagnostics)
    : err_(err), file_(file, diagnostics) {}

void DesktopDebugLog::write(const std::string& line) {
  err_ << "debug: " << line << '\n' << std::flush;
  file_.write(line);
}

}  // namespace rs
