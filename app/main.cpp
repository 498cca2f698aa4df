// Rhythm Steps: picks a front end and starts the launcher movie.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/data_folder.h"
#include "app/options.h"
#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "platform/class_registry.h"
#include "frontends/headless/headless_driver.h"
#include "platform/printable_text.h"
#ifdef RS_HAVE_DESKTOP
#include "frontends/sdl/desktop_app.h"
#endif

namespace {

std::filesystem::path executableFolder(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of the output that goes away is a failed write, which each
  // front end handles, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  auto options = rs::parseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "rhythmsteps: " << error << " (rhythmsteps --help lists the options)\n";
    return 2;
  }
  if (options->help) {
    std::cout << rs::usageText();
    return 0;
  }

  rs::ClassRegistry classes;
  rs::registerLauncherClasses(classes);
  rs::registerCourseClasses(classes);
  rs::registerLessonClasses(classes);
  options->setup.classes = &classes;
  auto data = rs::DataFolder::find(options->dataFolder, std::getenv(rs::DataFolder::kEnvironmentVariable),
                                   executableFolder(argv[0]), error);
  if (!data) {
    std::cerr << "rhythmsteps: " << error << "\n";
    return 1;
  }
  options->setup.appFolder = *data;

  if (options->headless) {
    if (options->setup.script) {
      std::ifstream script(*options->setup.script);
      if (!script) {
        std::cerr << "rhythmsteps: cannot read script "
                  << rs::printableText(options->setup.script->string(), rs::kMaxEchoedPath) << "\n";
        return 2;
      }
      return rs::runHeadless(options->setup, script, std::cout);
    }
    return rs::runHeadless(options->setup, std::cin, std::cout);
  }
#ifdef RS_HAVE_DESKTOP
  return rs::runDesktop(options->setup);
#else
  std::cerr << "rhythmsteps: built without the desktop front end; use --headless\n";
  return 2;
#endif
}
