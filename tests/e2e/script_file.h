#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/app_setup.h"

namespace rs::e2e {

// A literal driver script of tests/e2e/scripts/, runnable by hand with
// `rhythmsteps --headless [options] --script FILE`. Its comments carry what
// the test needs: `# run with --OPTION` lines name the ad options to run it
// with (--ads=unsupported, --ad-fill=off, --ad-refuse=on), and each `#> LINE`
// is one line of the output it must give, in order.
class ScriptFile {
 public:
  explicit ScriptFile(const std::filesystem::path& file);

  const std::filesystem::path& path() const { return path_; }
  const AdNetworkSettings& ads() const { return ads_; }
  const std::vector<std::string>& expectedOutput() const { return expected_; }

  // Runs the script through the driver on the real movies; its output lines.
  std::vector<std::string> run(int* exitStatus = nullptr) const;
  // The scripts of tests/e2e/scripts/.
  static std::vector<std::filesystem::path> all();

 private:
  void readOption(const std::string& option);

  std::filesystem::path path_;
  std::string text_;
  AdNetworkSettings ads_;
  std::vector<std::string> expected_;
};

}  // namespace rs::e2e
