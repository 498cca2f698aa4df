#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rs {

class ClassRegistry;

// How the local ad network behaves; set from the command line and, in the
// headless driver, by script commands.
struct AdNetworkSettings {
  bool supported = true;
  bool fill = true;
  bool refuse = false;
};

// What a front end needs to run the app.
struct AppSetup {
  std::filesystem::path appFolder;                  // movies load relative to it
  std::string launcherMovie = "movies/launcher.json";
  const ClassRegistry* classes = nullptr;
  AdNetworkSettings ads;
  std::optional<std::filesystem::path> script;      // headless commands, or presses to replay
  std::optional<std::filesystem::path> logFile;     // debug log copy
  std::optional<std::filesystem::path> screenshot;  // save the window and exit
  int screenshotAfterTicks = 0;
};

}  // namespace rs
