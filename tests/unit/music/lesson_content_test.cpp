// Checks the rhythm material of every lesson in content/: the fields the
// content compiler reads, every bar filling its meter, and that lessons differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/music/rhythm.h"

namespace rs::music {
namespace {

const std::filesystem::path kContent = std::filesystem::path(RS_TEST_FIXTURES) / ".." / ".." / "content";

struct Lesson {
  std::string name;
  int level = 0;
  int number = 0;
  nlohmann::json data;
};

std::vector<Lesson> allLessons() {
  std::vector<Lesson> lessons;
  for (int level = 1; level <= 5; ++level) {
    for (int number = 1; number <= 10; ++number) {
      std::string name = "mc_rit_" + std::to_string(number) + (level == 1 ? "" : "_" + std::to_string(level));
      Lesson lesson{name, level, number, nullptr};
      std::ifstream in(kContent / name / "lesson.json");
      if (in) lesson.data = nlohmann::json::parse(in, nullptr, false);
      lessons.push_back(lesson);
    }
  }
  return lessons;
}

// A bar may stand in a meter of its own: "3/4: q h".
std::string notesOf(const nlohmann::json& bar) {
  std::string text = bar.get<std::string>();
  auto colon = text.find(':');
  return colon == std::string::npos ? text : text.substr(text.find_first_not_of(' ', colon + 1));
}

Meter meterOf(const nlohmann::json& bar, const Meter& lessonMeter) {
  std::string text = bar.get<std::string>();
  auto colon = text.find(':');
  return colon == std::string::npos ? lessonMeter : parseMeter(text.substr(0, colon));
}

bool containsTokens(const std::string& bar, const std::string& group) {
  std::string padded = " " + bar + " ";
  for (std::size_t at = padded.find(group); at != std::string::npos; at = padded.find(group, at + 1)) {
    char before = padded[at - 1];
    char after = padded[at + group.size()];
    if ((before == ' ' || before == '[') && (after == ' ' || after == '~' || after == ']')) return true;
  }
  return false;
}

TEST(LessonContent, EveryLessonHasTwentyFiveBarsThatFillItsMeter) {
  for (const Lesson& lesson : allLessons()) {
    SCOPED_TRACE(lesson.name);
    const nlohmann::json& d = lesson.data;
    ASSERT_TRUE(d.is_object()) << "missing or broken lesson.json";
    ASSERT_TRUE(d.contains("title") && d["title"].is_object());
    EXPECT_EQ(d["title"].size(), 5u) << "one title per language";
    for (const auto& [language, title] : d["title"].items()) {
      ASSERT_TRUE(title.is_string()) << language;
      EXPECT_FALSE(title.get<std::string>().empty()) << language;
      // Two lines of a lesson button in the picker.
      EXPECT_LE(title.get<std::string>().size(), 40u) << language << ": " << title;
    }
    ASSERT_TRUE(d.contains("tempo") && d["tempo"].is_number_integer());
    EXPECT_GE(d["tempo"].get<int>(), 40);
    EXPECT_LE(d["tempo"].get<int>(), 200);
    ASSERT_TRUE(d.contains("meter") && d["meter"].is_string());
    Meter meter = parseMeter(d["meter"].get<std::string>());
    ASSERT_TRUE(d.contains("bars") && d["bars"].is_array());
    ASSERT_EQ(d["bars"].size(), 25u);
    for (const auto& bar : d["bars"]) {
      ASSERT_TRUE(bar.is_string());
      EXPECT_NO_THROW(parseBar(notesOf(bar), meterOf(bar, meter))) << bar;
    }
    ASSERT_TRUE(d.contains("values") && d["values"].is_array() && !d["values"].empty());
    for (const auto& value : d["values"]) {
      ASSERT_TRUE(value.is_string());
      EXPECT_NO_THROW(parseNotes(value.get<std::string>())) << value;
      bool used = false;
      for (const auto& bar : d["bars"]) used = used || containsTokens(bar.get<std::string>(), value.get<std::string>());
      EXPECT_TRUE(used) << "legend value " << value << " is in none of the bars";
    }
  }
}

TEST(LessonContent, NoTwoLessonsShareTheirBarsAndTempoRisesWithinALevel) {
  std::map<std::set<std::string>, std::string> seen;
  std::map<int, int> lastTempo;
  for (const Lesson& lesson : allLessons()) {
    SCOPED_TRACE(lesson.name);
    ASSERT_TRUE(lesson.data.is_object() && lesson.data["bars"].is_array());
    std::set<std::string> bars;
    for (const auto& bar : lesson.data["bars"]) bars.insert(bar.get<std::string>());
    auto [at, fresh] = seen.emplace(bars, lesson.name);
    EXPECT_TRUE(fresh) << "same bars as " << at->second;
    int tempo = lesson.data["tempo"].get<int>();
    if (lastTempo.count(lesson.level) != 0) {
      EXPECT_GT(tempo, lastTempo[lesson.level]);
    }
    lastTempo[lesson.level] = tempo;
  }
}

}  // namespace
}  // namespace rs::music
