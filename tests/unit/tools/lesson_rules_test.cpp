// The rules lesson material keeps, each broken once, and the course's own
// lessons against all of them.
#include "tools/content/lesson_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lessons/lesson_table.h"
#include "tools/content/content_error.h"
#include "tools/content/lesson_layout.h"
#include "tools/content/listening_wait.h"

namespace rs::content {
namespace {

using ::testing::HasSubstr;

constexpr int kWidth = LessonLayout::kBarWidth;
constexpr int kHeight = LessonLayout::kBarHeight;

// A lesson whose 25 bars cycle through `distinct`, with the count-in the
// compiler would choose.
LessonSource lesson(const std::string& name, const std::string& meter, int tempo, std::vector<std::string> values,
                    const std::vector<std::string>& distinct) {
  LessonSource source;
  source.className = name;
  source.meterText = meter;
  source.tempo = tempo;
  source.values = std::move(values);
  for (int i = 0; i < LessonSource::kExercises; ++i) {
    source.barTexts.push_back(distinct[static_cast<std::size_t>(i) % distinct.size()]);
    source.bars.push_back(music::parseBar(source.barTexts.back(), music::parseMeter(meter)));
  }
  source.countInClicks = ListeningWait::countInFor(source.bars, tempo);
  return source;
}

const std::vector<std::string> kGoodBars = {"q q q q", "h h",      "h q q",    "q q h",    "q h q",    "hr q q",
                                            "q q hr",  "qr q q q", "q qr q q", "q q qr q", "q q q qr", "w"};

LessonSource goodLesson(const std::string& name = "mc_rit_1") {
  return lesson(name, "4/4", 100, {"w", "h", "q", "hr", "qr"}, kGoodBars);
}

void setBar(LessonSource& source, int exercise, const std::string& text) {
  auto i = static_cast<std::size_t>(exercise - 1);
  source.barTexts[i] = text;
  source.bars[i] = music::parseBar(text, source.bars[i].meter);
}

TEST(LessonRules, AGoodLessonHasNoProblem) {
  EXPECT_THAT(LessonRules::problems(goodLesson(), kWidth, kHeight), ::testing::IsEmpty());
}

struct Broken {
  const char* what;
  std::function<LessonSource()> make;
  const char* expected;
};

void PrintTo(const Broken& c, std::ostream* os) { *os << c.what; }

class BrokenMaterial : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenMaterial, AreRefusedNamingLessonExerciseAndRule) {
  const Broken& c = GetParam();
  LessonSource source = c.make();
  EXPECT_THAT(LessonRules::problems(source, kWidth, kHeight), ::testing::Contains(HasSubstr(c.expected)));
  try {
    LessonRules::require({source}, kWidth, kHeight);
    ADD_FAILURE() << c.what << " was accepted";
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), HasSubstr(c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenMaterial,
    ::testing::Values(Broken{"eleven distinct bars",
                             [] {
                               return lesson("mc_rit_1", "4/4", 100, {"w", "h", "q", "hr", "qr"},
                                             {kGoodBars.begin(), kGoodBars.end() - 1});
                             },
                             "lesson mc_rit_1: distinct bars: 11 of 25, at least 12"},
                      Broken{"two quarter rests on beats 1-2",
                             [] {
                               LessonSource s = goodLesson();
                               setBar(s, 3, "qr qr h");
                               return s;
                             },
                             "lesson mc_rit_1: exercise 3 \"qr qr h\": rests: beats 1-2 are empty"},
                      Broken{"a half rest across the middle",
                             [] {
                               LessonSource s = goodLesson();
                               setBar(s, 9, "q hr q");
                               return s;
                             },
                             "exercise 9 \"q hr q\": rests: a rest crosses the middle"},
                      Broken{"a 3/4 triplet where the \"&\" of 1 is marked",
                             [] {
                               return lesson("mc_rit_1_3", "3/4", 90, {"q", "e e", "h", "qr", "3[e e e]"},
                                             {"3[e e e] q q", "q e e q", "e e q q", "q q e e", "h e e", "e e h",
                                              "qr e e q", "q qr e e", "e e qr q", "q e e qr", "e e e e q", "q e e e e"});
                             },
                             "lesson mc_rit_1_3: exercise 1 \"3[e e e] q q\": answer steps"},
                      Broken{"a tie inside one beat",
                             [] {
                               LessonSource s = goodLesson();
                               setBar(s, 4, "q e~ e h");
                               s.values.push_back("e e");
                               return s;
                             },
                             "exercise 4 \"q e~ e h\": ties: a tie inside beat 2"},
                      Broken{"a value missing from the legend",
                             [] {
                               LessonSource s = goodLesson();
                               s.values = {"w", "h", "q", "qr"};
                               return s;
                             },
                             "exercise 6 \"hr q q\": legend: the half rest is not in the lesson's values"},
                      Broken{"a count-in the listening wait leaves no room for",
                             [] {
                               LessonSource s = goodLesson();
                               s.countInClicks = 4;
                               return s;
                             },
                             "lesson mc_rit_1: count-in: 4 clicks in 4/4, where the meter's rule gives 2"},
                      Broken{"more notes than the picture has room for",
                             [] {
                               LessonSource s = goodLesson();
                               setBar(s, 2, "3[s s s] 3[s s s] 3[s s s] 3[s s s] 3[s s s] 3[s s s] 3[s s s] 3[s s s]");
                               s.values.push_back("3[s s s]");
                               return s;
                             },
                             "exercise 2 \"3[s s s] 3[s s s]"}));

TEST(LessonRules, TwoLessonsSharingMoreThanAThirdAreRefusedByName) {
  std::vector<LessonSource> lessons = {goodLesson("mc_rit_1"), goodLesson("mc_rit_2")};
  EXPECT_THAT(LessonRules::overlapProblems(lessons),
              ::testing::ElementsAre(HasSubstr("lessons mc_rit_1 and mc_rit_2: overlap: they share 12 of the 12")));
  // The same bar text in another meter is another bar.
  lessons[1] = lesson("mc_rit_2", "2/4", 100, {"e e", "er e", "e er"},
                      {"e e e e", "e e er e", "e e e er", "er e e e", "e er e e", "er e er e", "e er e er", "er e e er",
                       "e er er e", "e e~ e e", "er e~ e e", "e e~ e er"});
  lessons[0].barTexts[0] = "e e e e";
  EXPECT_THAT(LessonRules::overlapProblems(lessons), ::testing::IsEmpty());
}

// A small course: level 1 lessons 1, 2 and its review 10, in 4/4 unless a
// bar names its meter.
struct CourseLesson {
  int number;
  std::vector<std::string> figures;
  std::vector<std::string> reads;
  std::vector<std::string> bars;
};

std::vector<LessonSource> course(const std::vector<CourseLesson>& lessons) {
  std::vector<LessonSource> out;
  for (const CourseLesson& c : lessons) {
    LessonSource source = lesson("mc_rit_" + std::to_string(c.number), "4/4", 100, {"q"}, {"q q q q"});
    source.number = c.number;
    source.figures = c.figures;
    source.reads = c.reads;
    for (std::size_t i = 0; i < source.bars.size(); ++i) {
      std::string text = c.bars[i % c.bars.size()];
      music::Meter meter = music::parseMeter("4/4");
      if (auto colon = text.find(": "); colon != std::string::npos) {
        meter = music::parseMeter(text.substr(0, colon));
        text = text.substr(colon + 2);
      }
      source.barTexts[i] = text;
      source.bars[i] = music::parseBar(text, meter);
    }
    out.push_back(source);
  }
  return out;
}

const CourseLesson kFirst{1, {"4/4", "q", "h", "qr"}, {}, {"q q q q", "h h", "q qr h", "h q qr"}};
const CourseLesson kSecond{2, {"hr"}, {}, {"hr h", "q q hr", "hr q q", "h q q"}};

TEST(LessonRules, ACourseInOrderHasNoProblem) {
  const CourseLesson review{10, {}, {}, {"hr h", "q q q q", "h qr q", "q q hr"}};
  EXPECT_THAT(LessonRules::courseProblems(course({kFirst, kSecond, review})), ::testing::IsEmpty());
}

TEST(LessonRules, MaterialOutOfOrderIsRefusedNamingLessonAndRule) {
  struct Case {
    const char* what;
    std::vector<CourseLesson> lessons;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a figure an earlier lesson showed",
       {kFirst, {2, {"h"}, {}, {"h h"}}},
       "lesson mc_rit_2 (1.2): figure \"h\": already shown in lesson mc_rit_1: exercise 2 \"h h\""},
      {"a figure in fewer than half the exercises",
       {kFirst, {2, {"hr"}, {}, {"hr h", "q q q q", "h h", "q qr h"}}},
       "lesson mc_rit_2 (1.2): figure share: 7 of 25 exercises show its figures, at least half"},
      {"a lesson that names no figure", {kFirst, {2, {}, {}, {"h h"}}}, "lesson mc_rit_2 (1.2): figures: it names"},
      {"a figure read before any lesson brought it",
       {kFirst, {2, {}, {"hr"}, {"hr h", "h h"}}},
       "lesson mc_rit_2 (1.2): reads: \"hr\" is brought by no earlier lesson"},
      {"a value no lesson taught",
       {kFirst, {2, {"hr"}, {}, {"hr h", "hr e e q"}}},
       "lesson mc_rit_2: exercise 2 \"hr e e q\": untaught: the eighth is in no earlier lesson"},
      {"a review without a figure of its level",
       {kFirst, kSecond, {10, {}, {}, {"q q q q", "h h"}}},
       "lesson mc_rit_10 (1.10): review: \"hr\" in 0 exercises, at least 2"},
      {"a review without a meter of its level",
       {kFirst, {2, {"3/4"}, {}, {"3/4: q h"}}, {10, {}, {}, {"q q q q", "h h", "q qr h"}}},
       "lesson mc_rit_10 (1.10): review: no bar in 3/4, a meter of its level"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(LessonRules::courseProblems(course(c.lessons)), ::testing::Contains(HasSubstr(c.expected))) << c.what;
  }
}

TEST(LessonRules, AFigureIsFoundFromABeatOrAtTheBarsStart) {
  struct Case {
    const char* figure;
    const char* bar;
    int shown;
  };
  for (const Case& c : {Case{"e e~ e", "q e e~ e e q", 25}, Case{"e e~ e", "e e e e~ q q", 0},
                        Case{"| qr", "qr q h", 25}, Case{"| qr", "q qr h", 0}, Case{"3/4", "3/4: q h", 25},
                        Case{"3[e e e]", "q 3[e e e] h", 25}}) {
    std::vector<LessonSource> lessons = course({{1, {c.figure}, {}, {c.bar}}});
    std::vector<LessonRules::FigureRow> rows = LessonRules::figureTable(lessons);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].shown, c.shown) << c.figure << " in " << c.bar;
  }
}

// The course's own lessons, read as the compiler reads them.
TEST(LessonRules, EveryLessonOfTheCourseKeepsThem) {
  const std::filesystem::path content = std::filesystem::path(RS_TEST_FIXTURES) / ".." / ".." / "content";
  std::vector<LessonSource> lessons;
  for (const LessonClassEntry& entry : kLessonClasses) {
    std::string name(entry.className);
    lessons.push_back(LessonSource::load(name, entry.level, entry.lesson, content / name / "lesson.json"));
  }
  EXPECT_NO_THROW(LessonRules::require(lessons, kWidth, kHeight));
  LessonRules::Figures figures = LessonRules::figures(lessons, kWidth, kHeight);
  std::printf("fewest distinct bars %d, largest overlap %.3f, smallest note gap %.1f px\n", figures.fewestDistinctBars,
              figures.largestOverlap, figures.smallestNoteGap);
  for (const LessonRules::FigureRow& row : LessonRules::figureTable(lessons)) {
    std::printf("%d.%d figure \"%s\" in %d of 25 exercises, first shown in %s\n", row.level, row.number,
                row.figure.c_str(), row.shown, row.firstShown.c_str());
  }
  EXPECT_GE(figures.fewestDistinctBars, LessonRules::kMinimumDistinctBars);
  EXPECT_LE(figures.largestOverlap, 1.0 / 3);
  EXPECT_GE(figures.smallestNoteGap, LessonRules::kMinimumNoteGapPixels);
}

}  // namespace
}  // namespace rs::content
