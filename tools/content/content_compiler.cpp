#include "tools/content/content_compiler.h"

#include <fstream>
#include <set>
#include <sstream>

#include "course/course_classes.h"
#include "course/course_menu.h"
#include "launcher/launcher.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "lessons/lesson_table.h"
#include "platform/class_registry.h"
#include "platform/movie.h"
#include "tools/content/app_icon.h"
#include "tools/content/clip_source.h"
#include "tools/content/content_error.h"
#include "tools/content/content_validator.h"
#include "tools/content/course_layout.h"
#include "tools/content/lesson_layout.h"
#include "tools/content/lesson_rules.h"
#include "tools/content/sample_layout.h"

namespace rs::content {

namespace fs = std::filesystem;

namespace {

ClassRegistry classRegistry() {
  ClassRegistry registry;
  registerLauncherClasses(registry);
  registerCourseClasses(registry);
  registerLessonClasses(registry);
  return registry;
}

// Writes the movie beside its final name, parses it as the app will, and
// validates it; only then does it take the final name.
void publish(const MovieBuilder& builder, const fs::path& file, const ClassRegistry& registry) {
  fs::path partial = file;
  partial += ".part";
  std::string text = builder.movieJson().dump();  // compact: indentation was a third of the bytes
  {
    std::ofstream out(partial, std::ios::binary);
    out << text;
    if (!out) throw ContentError("cannot write " + partial.string());
  }
  try {
    auto movie = Movie::parse(text, file.filename().string(), file.parent_path(), &registry);
    ContentValidator(*movie).require();
  } catch (...) {
    fs::remove(partial);
    throw;
  }
  fs::rename(partial, file);
}

// Removes rendered files that no movie uses any more.
void prune(const fs::path& out, const std::string& area, const std::set<std::string>& used) {
  fs::path folder = out / area;
  if (!fs::exists(folder)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), out).generic_string();
    if (!used.count(relative)) fs::remove(entry.path());
  }
}

void compileLessons(const fs::path& content, UiKit& kit, CourseLayout& course) {
  std::vector<LessonSource> lessons;
  for (const LessonClassEntry& entry : kLessonClasses) {
    std::string name(entry.className);
    lessons.push_back(LessonSource::load(name, entry.level, entry.lesson, content / name / "lesson.json"));
  }
  LessonRules::require(lessons, LessonLayout::kBarWidth, LessonLayout::kBarHeight);
  LessonLayout layout(kit);
  for (const LessonSource& lesson : lessons) layout.build(lesson);
  for (int level = 1; level <= kLevels; ++level) {
    auto first = lessons.begin() + (level - 1) * kLessonsPerLevel;
    course.buildPicker(level, std::vector<LessonSource>(first, first + kLessonsPerLevel));
  }
}

// Every folder holds one source file; which one says how it is laid out.
void compileClipFolders(const fs::path& content, MovieBuilder& builder, UiKit& kit) {
  std::set<std::string> laidOut = {std::string(Launcher::kClassName), std::string(CourseMenu::kClassName)};
  SampleLayout samples(kit);
  for (const auto& entry : fs::directory_iterator(content)) {
    if (!entry.is_directory()) continue;
    std::string name = entry.path().filename().string();
    if (laidOut.count(name)) continue;
    if (fs::exists(entry.path() / "clip.json")) ClipSource::compile(name, entry.path() / "clip.json", builder);
    else if (fs::exists(entry.path() / "sample.json")) samples.build(name, entry.path() / "sample.json");
    else if (!fs::exists(entry.path() / "lesson.json") && !fs::exists(entry.path() / "picker.json")) {
      throw ContentError("content/" + name + ": no clip.json, sample.json, lesson.json or picker.json");
    }
  }
}

}  // namespace

CompileReport ContentCompiler::run() {
  const fs::path& content = options_.content;
  if (!fs::is_directory(content)) throw ContentError(content.string() + ": not a folder");
  fs::create_directories(options_.out);
  ClassRegistry registry = classRegistry();

  const std::string launcherClass(Launcher::kClassName);
  MovieBuilder launcher("launcher", launcherClass);
  ClipSource::compile(launcherClass, content / launcherClass / "clip.json", launcher);

  MovieBuilder course("course", std::string(CourseMenu::kClassName));
  UiKit kit(course);
  compileClipFolders(content, course, kit);
  CourseLayout navigation(kit, content);
  navigation.load();
  navigation.buildMenu();
  compileLessons(content, kit, navigation);

  CompileReport report;
  report.rendered =
      launcher.queue().run(options_.out, options_.workers) + course.queue().run(options_.out, options_.workers);
  report.files = static_cast<int>(launcher.queue().files().size() + course.queue().files().size());
  report.symbols = static_cast<int>(launcher.movieJson()["symbols"].size() + course.movieJson()["symbols"].size());
  publish(launcher, options_.out / "launcher.json", registry);
  publish(course, options_.out / "course.json", registry);
  prune(options_.out, "launcher", launcher.queue().files());
  prune(options_.out, "course", course.queue().files());
  AppIcon::paint(content / launcherClass / "clip.json", options_.out / AppIcon::kFileName);
  return report;
}

}  // namespace rs::content
