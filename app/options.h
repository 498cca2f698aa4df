#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/app_setup.h"

namespace rs {

struct AppOptions {
  bool headless = false;
  bool help = false;
  std::optional<std::filesystem::path> dataFolder;  // --data: the folder holding movies/ and fonts/
  AppSetup setup;
};

// Parses the command line; on a bad argument returns nothing and sets `error`.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);
std::string usageText();

}  // namespace rs
