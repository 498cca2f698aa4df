// Where the app's executable finds its movies: installed, named on the
// command line or in the environment, from any working directory; and what
// it says when the folder holds none.
#include <gtest/gtest.h>

#include "tests/app/app_run.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

// A scratch folder with the executable and the launcher movie put where a
// case asks; runs start in its empty folder `elsewhere`.
class Layout {
 public:
  explicit Layout(const std::string& name) : root_(scratchFolder("data-" + name)) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "elsewhere");
    fs::create_directories(root_ / "empty");
  }
  ~Layout() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // `text` with every ROOT in it standing for the scratch folder.
  std::string rooted(std::string text) const {
    for (auto at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT")) {
      text.replace(at, 4, root_.string());
    }
    return text;
  }

  fs::path placeExecutable(const fs::path& relative) const {
    const fs::path at = root_ / relative / "rhythmsteps";
    fs::create_directories(at.parent_path());
    fs::create_hard_link(RS_APP_EXECUTABLE, at);
    return at;
  }
  void placeMovies(const fs::path& relative) const {
    const fs::path built = fs::path(RS_APP_EXECUTABLE).parent_path() / "movies";
    const fs::path movies = root_ / relative / "movies";
    fs::create_directories(movies);
    fs::copy(built / "launcher.json", movies / "launcher.json");
    fs::copy(built / "launcher", movies / "launcher", fs::copy_options::recursive);
  }
  AppRun headless(const fs::path& executable) const {
    AppRun run;
    run.executable = executable;
    run.arguments = {"--headless"};
    run.environment = {{"RHYTHMSTEPS_DATA", std::nullopt}};
    run.workingDirectory = root_ / "elsewhere";
    run.input = "state\nquit\n";
    return run;
  }

 private:
  fs::path root_;
};

TEST(DataFolder, TheLauncherStartsFromAnyWorkingDirectoryWhereverItsDataIsNamedOrInstalled) {
  struct Case {
    const char* what;
    fs::path executableAt;
    fs::path moviesAt;
    std::vector<std::string> arguments;
    std::optional<std::string> environment;
  };
  const fs::path installed = fs::path("bin") / RS_DATA_FROM_EXECUTABLE;
  const Case cases[] = {
      {"installed: the data folder at its place from bin/", "bin", installed, {}, {}},
      {"built: the movies beside the executable", "build", "build", {}, {}},
      {"--data with an absolute folder", "alone", "data", {"--data", "ROOT/data"}, {}},
      {"--data relative to the working directory", "alone", "data", {"--data", "../data"}, {}},
      {"the environment", "alone", "data", {}, "ROOT/data"},
      {"--data before the environment", "alone", "data", {"--data", "ROOT/data"}, "ROOT/empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout("found");
    const fs::path executable = layout.placeExecutable(c.executableAt);
    layout.placeMovies(c.moviesAt);
    AppRun run = layout.headless(executable);
    for (const std::string& argument : c.arguments) run.arguments.push_back(layout.rooted(argument));
    if (c.environment) run.environment["RHYTHMSTEPS_DATA"] = layout.rooted(*c.environment);
    const AppRunResult result = run.run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"class\":\"Launcher\""), std::string::npos) << result.out;
  }
}

TEST(DataFolder, AFolderWithoutMoviesIsNamedInTheMessageAndTheAppStops) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::optional<std::string> environment;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"--data",
       {"--data", "ROOT/empty"},
       {},
       {"--data ROOT/empty: holds no movies (movies/launcher.json is missing)"}},
      {"the environment", {}, "ROOT/empty", {"RHYTHMSTEPS_DATA=ROOT/empty: holds no movies"}},
      {"nothing named, nothing installed",
       {},
       {},
       {"no movies beside the executable in ROOT/alone nor in", "--data FOLDER or RHYTHMSTEPS_DATA=FOLDER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout("missing");
    AppRun run = layout.headless(layout.placeExecutable("alone"));
    for (const std::string& argument : c.arguments) run.arguments.push_back(layout.rooted(argument));
    if (c.environment) run.environment["RHYTHMSTEPS_DATA"] = layout.rooted(*c.environment);
    const AppRunResult result = run.run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("rhythmsteps: ", 0), 0u) << result.err;
    for (const std::string& part : c.said) {
      EXPECT_NE(result.err.find(layout.rooted(part)), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace rs::test
