#include "tools/content/lesson_source.h"

#include <algorithm>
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

std::vector<std::string> stringList(const json& root, const std::string& className, const char* key) {
  std::vector<std::string> out;
  if (!root.contains(key)) return out;
  if (!root[key].is_array()) fail(className, std::string("'") + key + "' must be a list of figures");
  for (const json& item : root[key]) {
    if (!item.is_string()) fail(className, std::string("'") + key + "' must hold strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

bool countsEighths(const music::Meter& meter) { return meter.beatUnit == 8; }

// "3/4: q h" gives its bar its own meter; anything else stands in the lesson's.
music::Meter splitMeter(std::string& text, const music::Meter& lessonMeter) {
  auto colon = text.find(':');
  if (colon == std::string::npos) return lessonMeter;
  music::Meter meter = music::parseMeter(text.substr(0, colon));
  auto notes = text.find_first_not_of(' ', colon + 1);
  text = notes == std::string::npos ? "" : text.substr(notes);
  return meter;
}

}  // namespace

void LessonSource::chooseCountIns() {
  barTempos.assign(bars.size(), tempo);
  barCountIns.assign(bars.size(), 0);
  for (const music::Meter& meter : meters()) {
    std::vector<music::Bar> alike;
    for (const music::Bar& bar : bars) {
      if (bar.meter == meter) alike.push_back(bar);
    }
    if (alike.empty()) continue;
    const int clicks = ListeningWait::requireCountIn("lesson " + className, alike, tempoIn(meter));
    if (meter == music::parseMeter(meterText)) countInClicks = clicks;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      if (bars[i].meter != meter) continue;
      barTempos[i] = tempoIn(meter);
      barCountIns[i] = clicks;
    }
  }
}

std::vector<music::Meter> LessonSource::meters() const {
  std::vector<music::Meter> out{music::parseMeter(meterText)};
  for (const music::Bar& bar : bars) {
    if (std::find(out.begin(), out.end(), bar.meter) == out.end()) out.push_back(bar.meter);
  }
  return out;
}

int LessonSource::tempoIn(const music::Meter& meter) const {
  const bool lessonEighths = countsEighths(music::parseMeter(meterText));
  if (countsEighths(meter) == lessonEighths) return tempo;
  return countsEighths(meter) ? 2 * tempo : tempo / 2;
}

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
  lesson.figures = stringList(root, className, "figures");
  lesson.reads = stringList(root, className, "reads");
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
      std::string text = bar.get<std::string>();
      try {
        music::Meter own = splitMeter(text, meter);
        lesson.barTexts.push_back(text);
        lesson.bars.push_back(music::parseBar(text, own));
      } catch (const music::RhythmError& error) {
        fail(className, "bar " + std::to_string(i + 1) + " \"" + bar.get<std::string>() + "\": " + error.what());
      }
    }
  } catch (const music::RhythmError& error) {
    fail(className, error.what());
  }
  lesson.chooseCountIns();
  return lesson;
}

}  // namespace rs::content
