#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rs {

// Finds the folder that holds the app's movies/ and fonts/: the one named
// on the command line, else the one named in the environment, else the
// executable's own folder when the movies are there (a build tree), else the
// installed data folder at its place relative to the executable.
class DataFolder {
 public:
  static constexpr const char* kEnvironmentVariable = "RHYTHMSTEPS_DATA";

  // The folder; nothing, with `problem` set to a message for the user, when
  // the folder named or found holds no movies or cannot be read.
  static std::optional<std::filesystem::path> find(const std::optional<std::filesystem::path>& named,
                                                   const char* fromEnvironment,
                                                   const std::filesystem::path& executableFolder, std::string& problem);
  // Empty when `folder` holds the launcher movie; else why not, for a
  // message: it holds none, or it cannot be read (with the system's reason
  // and the path).
  static std::string whyNoMovies(const std::filesystem::path& folder);
};

}  // namespace rs
