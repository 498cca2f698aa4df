#include "app/data_folder.h"

#include "platform/host/app_setup.h"
#include "platform/printable_text.h"

namespace rs {

namespace fs = std::filesystem;

namespace {

const std::string& launcherMovie() {
  static const std::string name = AppSetup{}.launcherMovie;
  return name;
}

std::string shown(const fs::path& folder) { return printableText(folder.string(), kMaxEchoedPath); }

std::string noMoviesIn(const std::string& how, const fs::path& folder) {
  return how + shown(folder) + ": holds no movies (" + launcherMovie() + " is missing)";
}

}  // namespace

bool DataFolder::holdsMovies(const fs::path& folder) {
  std::error_code unreadable;
  // A launcher movie that is there but cannot be read is the loader's to report.
  return fs::symlink_status(folder / launcherMovie(), unreadable).type() != fs::file_type::not_found && !unreadable;
}

std::optional<fs::path> DataFolder::find(const std::optional<fs::path>& named, const char* fromEnvironment,
                                         const fs::path& executableFolder, std::string& problem) {
  std::optional<fs::path> chosen;
  std::string how;
  if (named) {
    chosen = fs::absolute(*named);
    how = "--data ";
  } else if (fromEnvironment && *fromEnvironment) {
    chosen = fs::absolute(fromEnvironment);
    how = std::string(kEnvironmentVariable) + "=";
  }
  if (chosen) {
    if (holdsMovies(*chosen)) return chosen;
    problem = noMoviesIn(how, *chosen);
    return std::nullopt;
  }
  if (holdsMovies(executableFolder)) return executableFolder;
  const fs::path installed = (executableFolder / RS_DATA_FROM_EXECUTABLE).lexically_normal();
  if (holdsMovies(installed)) return installed;
  problem = "no movies beside the executable in " + shown(executableFolder) + " nor in " + shown(installed) +
            "; name the folder that holds movies/ with --data FOLDER or " + kEnvironmentVariable + "=FOLDER";
  return std::nullopt;
}

}  // namespace rs
