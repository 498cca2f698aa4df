#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "host/app_setup.h"
#include "platform/class_registry.h"
#include "walk/course_walk.h"

namespace rs {
class HeadlessDriver;
}  // namespace rs

namespace rs::bench {

// The whole app on the real movies of the build tree, with every clip class,
// driven in-process through the headless driver, as the end-to-end tests run
// it.
class HeadlessApp : public walk::CourseWalk {
 public:
  HeadlessApp();
  ~HeadlessApp() override;
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  // The build tree: rhythmsteps and movies/ beside it.
  static std::filesystem::path appFolder();
  // Every clip class of the app.
  static void registerAppClasses(ClassRegistry& classes);

  AppHost& host() override;
  // One driver command line; WalkFailed when it answers with an error.
  void command(const std::string& line);

 private:
  ClassRegistry classes_;
  AppSetup setup_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace rs::bench
