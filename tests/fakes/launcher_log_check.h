#pragma once

#include <string>

namespace rs::test {

// Whether `line` has one of the exact forms of the launcher's debug log
// lines, `networkName` being the ad network's name.
bool isLauncherLogLine(const std::string& line, const std::string& networkName);

}  // namespace rs::test
