#include "host/stream_diagnostics.h"

#include <ostream>

namespace rs {

void StreamDiagnostics::report(const std::string& message) {
  ++count_;
  out_ << "rhythmsteps: " << message << '\n' << std::flush;
}

}  // namespace rs
