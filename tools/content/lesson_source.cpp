#include "tools/content/lesson_source.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "course/course_menu.h"
#include "tools/content/content_error.h"
#include "tools/content/listening_wait.h"

namespace rs::content {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& className, const std::string& problem) {
  throw ContentError("lesson " + className + ": " + problem);
}

std::string stringField(const json& root, const std::string& className, const char* key) {
  if (!root.contains(key) || !root[key].is_string()) fail(className, std::string("'") + key + "' must be a string");
  return root[key].get<std::string>();
}

std::vector<std::pair<std::string, std::string>> titlesOf(const json& root, const std::string& className) {
  if (!root.contains("title") || !root["title"].is_object()) {
    fail(className, "'title' must give the title in every language: {\"esp\": ..., \"ing\": ..., ...}");
  }
  std::vector<std::pair<std::string, std::string>> out;
  for (std::string_view code : CourseMenu::kLanguageCodes) {
    const json& title = root["title"].value(std::string(code), json());
    if (!title.is_string() || title.get<std::string>().empty()) {
      fail(className, "'title' has no '" + std::string(code) + "' title");
    }
    out.emplace_back(code, title.get<std::string>());
  }
  return out;
}

}  // namespace

LessonSource LessonSource::load(const std::string& className, int level, int number,
                                const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) fail(className, file.string() + " cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json root = json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) fail(className, file.string() + " is not a JSON object");

  LessonSource lesson;
  lesson.className = className;
  lesson.level = level;
  lesson.number = number;
  lesson.titles = titlesOf(root, className);
  lesson.meterText = stringField(root, className, "meter");
  if (!root.contains("tempo") || !root["tempo"].is_number_integer()) fail(className, "'tempo' must be a whole number");
  lesson.tempo = root["tempo"].get<int>();
  if (lesson.tempo < 30 || lesson.tempo > 240) fail(className, "'tempo' must be 30 to 240");
  if (!root.contains("values") || !root["values"].is_array() || root["values"].empty()) {
    fail(className, "'values' must list the note values the lesson teaches");
  }
  for (const json& token : root["values"]) {
    if (!token.is_string()) fail(className, "'values' must hold strings");
    lesson.values.push_back(token.get<std::string>());
  }
  if (!root.contains("bars") || !root["bars"].is_array() || root["bars"].size() != kExercises) {
    fail(className, "'bars' must hold exactly " + std::to_string(kExercises) + " bars, one per exercise");
  }
  try {
    music::Meter meter = music::parseMeter(lesson.meterText);
    for (const std::string& token : lesson.values) music::parseNotes(token);
    for (std::size_t i = 0; i < root["bars"].size(); ++i) {
      const json& bar = root["bars"][i];
      if (!bar.is_string()) fail(className, "bar " + std::to_string(i + 1) + " must be a string");
      lesson.barTexts.push_back(bar.get<std::string>());
      try {
        lesson.bars.push_back(music::parseBar(lesson.barTexts.back(), meter));
      } catch (const music::RhythmError& error) {
        fail(className, "bar " + std::to_string(i + 1) + " \"" + lesson.barTexts.back() + "\": " + error.what());
      }
    }
  } catch (const music::RhythmError& error) {
    fail(className, error.what());
  }
  lesson.countInClicks = ListeningWait::requireCountIn("lesson " + className, lesson.bars, lesson.tempo);
  return lesson;
}

}  // namespace rs::content
