#include "frontends/headless/headless_debug_log.h"

#include <ostream>

#include "platform/printable_text.h"

namespace rs {

HeadlessDebugLog::HeadlessDebugLog(std::ostream& err, const std::optional<std::filesystem::path>& file,
                                   Diagnostics& diagnostics)
    : err_(err), file_(file, diagnostics) {}

void HeadlessDebugLog::write(const std::string& line) {
  const std::string shown = printableText(line, kMaxEchoedLine);
  lines_.add(shown);
  err_ << "debug: " << shown << '\n';
  file_.write(shown);
}

}  // namespace rs
