#include "app/data_folder.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "host/app_setup.h"
#include "platform/printable_text.h"

namespace rs {

namespace fs = std::filesystem;

namespace {

const std::string& launcherMovie() {
  static const std::string name = AppSetup{}.launcherMovie;
  return name;
}

std::string shown(const fs::path& folder) { return printableText(folder.string(), kMaxEchoedPath); }

}  // namespace

std::string DataFolder::whyNoMovies(const fs::path& folder) {
  const fs::path movie = folder / launcherMovie();
  struct stat status {};
  // A launcher movie that is there but cannot be read is the loader's to report.
  if (::lstat(movie.c_str(), &status) == 0) return "";
  if (errno == ENOENT || errno == ENOTDIR) return "holds no movies (" + launcherMovie() + " is missing)";
  return std::string("cannot be read: ") + std::strerror(errno) + " (" + shown(movie) + ")";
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
    const std::string why = whyNoMovies(*chosen);
    if (why.empty()) return chosen;
    problem = how + shown(*chosen) + ": " + why;
    return std::nullopt;
  }
  if (whyNoMovies(executableFolder).empty()) return executableFolder;
  const fs::path installed = (executableFolder / RS_DATA_FROM_EXECUTABLE).lexically_normal();
  if (whyNoMovies(installed).empty()) return installed;
  problem = "no movies beside the executable in " + shown(executableFolder) + " nor in " + shown(installed) +
            "; name the folder that holds movies/ with --data FOLDER or " + kEnvironmentVariable + "=FOLDER";
  return std::nullopt;
}

}  // namespace rs
