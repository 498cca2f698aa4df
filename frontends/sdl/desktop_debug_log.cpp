/*
 * Makes each line printable and bounded once, then sends that same text to the stream, prefixed
 * and flushed at once, and to the file copy without the prefix.
 */
#include "frontends/sdl/desktop_debug_log.h"

#include <ostream>

#include "platform/printable_text.h"

namespace rs {

DesktopDebugLog::DesktopDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file,
                                 Diagnostics& diagnostics)
    : err_(err), file_(file, diagnostics) {}

void DesktopDebugLog::write(const std::string& line) {
  const std::string shown = printableText(line, kMaxEchoedLine);
  err_ << "debug: " << shown << '\n' << std::flush;
  file_.write(shown);
}

}  // namespace rs
