#include "bench/headless_app.h"

#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "frontends/headless/headless_driver.h"

namespace rs::bench {

std::filesystem::path HeadlessApp::appFolder() { return RS_BENCH_APP_FOLDER; }

void HeadlessApp::registerAppClasses(ClassRegistry& classes) {
  registerLauncherClasses(classes);
  registerCourseClasses(classes);
  registerLessonClasses(classes);
}

HeadlessApp::HeadlessApp() {
  registerAppClasses(classes_);
  setup_.appFolder = appFolder();
  setup_.classes = &classes_;
  driver_ = std::make_unique<HeadlessDriver>(setup_, out_, err_);
  if (!driver_->start()) throw walk::WalkFailed("the launcher movie did not start: " + err_.str());
}

HeadlessApp::~HeadlessApp() = default;

AppHost& HeadlessApp::host() { return driver_->host(); }

void HeadlessApp::command(const std::string& line) {
  out_.str("");
  driver_->execute(line);
  const std::string answer = out_.str();
  if (answer.find("error: ") != std::string::npos) throw walk::WalkFailed("'" + line + "' answered " + answer);
}

}  // namespace rs::bench
