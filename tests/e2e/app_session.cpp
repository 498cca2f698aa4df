#include "app_session.h"

#include <fstream>

#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "frontends/headless/headless_driver.h"

namespace rs::e2e {

namespace {

// Commands that only report: the display tree is the same after them.
bool leavesTheTreeAlone(const std::string& line) {
  return line == "state" || line == "log" || line == "adcalls" || line == "opened";
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::filesystem::path AppSession::appFolder() { return RS_E2E_APP_FOLDER; }

AppSetup AppSession::makeSetup(const ClassRegistry& classes, AdNetworkSettings ads) {
  AppSetup setup;
  setup.appFolder = appFolder();
  setup.classes = &classes;
  setup.ads = ads;
  return setup;
}

AppSession::AppSession(AdNetworkSettings ads) {
  registerLauncherClasses(classes_);
  registerCourseClasses(classes_);
  registerLessonClasses(classes_);
  setup_ = makeSetup(classes_, ads);
  driver_ = std::make_unique<HeadlessDriver>(setup_, out_, err_);
  started_ = driver_->start();
  output_ = out_.str();
  out_.str("");
}

AppSession::~AppSession() = default;

std::vector<std::string> AppSession::send(const std::string& line) {
  if (!started_) throw StepFailed("the launcher movie did not start: " + err_.str());
  transcript_.push_back(line);
  if (!leavesTheTreeAlone(line)) lastState_.reset();
  driver_->execute(line);
  std::string answer = out_.str();
  out_.str("");
  output_ += answer;
  return splitLines(answer);
}

void AppSession::command(const std::string& line) {
  auto answer = send(line);
  for (const auto& text : answer) {
    if (text.starts_with("error: ")) throw StepFailed("'" + line + "' answered " + text);
  }
}

void AppSession::tick(int count) { command("tick " + std::to_string(count)); }

void AppSession::press(const std::string& name) { command("press " + name); }

DisplayTree AppSession::state() {
  if (lastState_) return *lastState_;
  auto answer = send("state");
  if (answer.size() != 1) throw StepFailed("state did not answer one line");
  lastState_.emplace(nlohmann::json::parse(answer.front()));
  return *lastState_;
}

std::vector<std::string> AppSession::prefixed(const std::string& command, const std::string& prefix) {
  std::vector<std::string> values;
  for (const auto& line : send(command)) {
    if (!line.starts_with(prefix)) throw StepFailed(command + " answered '" + line + "'");
    values.push_back(line.substr(prefix.size()));
  }
  return values;
}

std::vector<std::string> AppSession::log() { return prefixed("log", "log: "); }
std::vector<std::string> AppSession::adCalls() { return prefixed("adcalls", "ad: "); }
std::vector<std::string> AppSession::opened() { return prefixed("opened", "url: "); }
std::vector<std::string> AppSession::sounds() { return prefixed("sounds", "sound: "); }

std::vector<std::string> AppSession::problems() const {
  std::vector<std::string> found;
  for (const auto& line : splitLines(err_.str())) {
    if (!line.starts_with("debug: ")) found.push_back(line);
  }
  return found;
}

void AppSession::saveTranscript(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream script(file);
  if (ads().supported == false) script << "# run with --ads=unsupported\n";
  if (ads().fill == false) script << "# run with --ad-fill=off\n";
  if (ads().refuse) script << "# run with --ad-refuse=on\n";
  for (const auto& line : transcript_) script << line << '\n';
}

}  // namespace rs::e2e

namespace rs::e2e {

std::string AppSession::replay() const {
  ClassRegistry classes;
  registerLauncherClasses(classes);
  registerCourseClasses(classes);
  registerLessonClasses(classes);
  std::string script;
  for (const auto& line : transcript_) script += line + "\n";
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  runHeadless(makeSetup(classes, setup_.ads), in, out, err);
  return out.str();
}

}  // namespace rs::e2e
