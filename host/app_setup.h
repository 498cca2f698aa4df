#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sim/ad_network_settings.h"

namespace rs {

class ClassRegistry;

// What a front end needs to run the app.
struct AppSetup {
  std::filesystem::path appFolder;   // movies load relative to it
  std::filesystem::path fontFolder;  // the window's text fonts; empty: appFolder/fonts
  std::string launcherMovie = "movies/launcher.json";
  const ClassRegistry* classes = nullptr;
  AdNetworkSettings ads;
  std::optional<std::filesystem::path> script;      // headless commands, or presses to replay
  std::optional<std::filesystem::path> logFile;     // debug log copy
  std::optional<std::filesystem::path> screenshot;  // save the window and exit
  int screenshotAfterTicks = 0;
};

}  // namespace rs
