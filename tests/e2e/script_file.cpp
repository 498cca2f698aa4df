#include "script_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app_session.h"
#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "platform/class_registry.h"
#include "frontends/headless/headless_driver.h"

namespace rs::e2e {

namespace {

constexpr std::string_view kOptionLead = "# run with ";
constexpr std::string_view kExpectLead = "#> ";

}  // namespace

ScriptFile::ScriptFile(const std::filesystem::path& file) : path_(file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  text_ = text.str();
  for (const auto& line : splitLines(text_)) {
    if (line.starts_with(kOptionLead)) readOption(line.substr(kOptionLead.size()));
    else if (line.starts_with(kExpectLead)) expected_.push_back(line.substr(kExpectLead.size()));
    else if (line == "#>") expected_.push_back("");
  }
}

void ScriptFile::readOption(const std::string& option) {
  if (option == "--ads=unsupported") ads_.supported = false;
  else if (option == "--ad-fill=off") ads_.fill = false;
  else if (option == "--ad-refuse=on") ads_.refuse = true;
  else throw std::runtime_error(path_.string() + ": unknown option '" + option + "'");
}

std::vector<std::string> ScriptFile::run(int* exitStatus) const {
  ClassRegistry classes;
  registerLauncherClasses(classes);
  registerCourseClasses(classes);
  registerLessonClasses(classes);
  AppSetup setup = AppSession::makeSetup(classes, ads_);
  std::istringstream in(text_);
  std::ostringstream out;
  std::ostringstream err;
  int status = runHeadless(setup, in, out, err);
  if (exitStatus) *exitStatus = status;
  return splitLines(out.str());
}

std::vector<std::filesystem::path> ScriptFile::all() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(RS_E2E_SCRIPTS)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace rs::e2e
