#include "tests/fakes/launcher_log_check.h"

#include <string_view>

#include "launcher/launcher.h"

namespace rs::test {

namespace {

bool hasNoNewline(std::string_view text) { return text.find('\n') == std::string_view::npos; }

// "Received ad:<true|false>:<dimensions>"
bool isReceivedLine(std::string_view line) {
  for (std::string_view prefix : {"Received ad:true:", "Received ad:false:"}) {
    if (line.starts_with(prefix)) return hasNoNewline(line.substr(prefix.size()));
  }
  return false;
}

// "ERROR receiving ad, reason: '<reason>'"
bool isFailureReasonLine(std::string_view line) {
  constexpr std::string_view prefix = "ERROR receiving ad, reason: '";
  return line.size() > prefix.size() && line.starts_with(prefix) && line.ends_with('\'') && hasNoNewline(line);
}

}  // namespace

bool isLauncherLogLine(const std::string& line, const std::string& networkName) {
  return line == networkName + " " + std::string(Launcher::kUnsupportedSuffix) ||
         line == Launcher::kRequestRefusedLine || line == Launcher::kLoadFailedLine ||
         line == Launcher::kPresentedLine || line == Launcher::kDismissedLine || line == Launcher::kLeftAppLine ||
         isReceivedLine(line) || isFailureReasonLine(line);
}

}  // namespace rs::test
