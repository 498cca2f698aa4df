#include "host/stream_debug_log.h"

#include <ostream>

#include "platform/printable_text.h"

namespace rs {

StreamDebugLog::StreamDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file,
                               Diagnostics& diagnostics)
    : err_(err), file_(file, diagnostics) {}

void StreamDebugLog::write(const std::string& line) { writeShown(shownLine(line)); }

std::string StreamDebugLog::shownLine(const std::string& line) { return printableText(line, kMaxEchoedLine); }

void StreamDebugLog::writeShown(const std::string& shown) {
  err_ << "debug: " << shown << '\n' << std::flush;
  file_.write(shown);
}

}  // namespace rs
