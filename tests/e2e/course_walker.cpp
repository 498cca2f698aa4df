#include "course_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "course_map.h"
#include "launcher/launcher_settings.h"

namespace rs::e2e {

namespace cm = course_map;
using Json = DisplayTree::Json;

namespace {

constexpr int kMaxTicksToLoad = 100;
constexpr int kMaxTicksPerAdvance = 3000;
constexpr int kMaxTicksPerAnswer = 200;
constexpr int kTicksToSettle = 60;

void require(bool condition, const std::string& message) {
  if (!condition) throw StepFailed(message);
}

bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::string digits(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

}  // namespace

TapPlan tapEveryTarget() {
  return [](int, int) { return true; };
}

TapPlan onlyErrorButton() {
  return [](int, int) { return false; };
}

TapPlan tapSome(int taps) {
  constexpr int total = cm::kExercises * cm::kAnswerSteps;
  const int skips = total - taps;
  return [skips](int exercise, int step) {
    int index = (exercise - 1) * cm::kAnswerSteps + (step - 1);
    return (index + 1) * skips / total == index * skips / total;
  };
}

std::string CourseWalker::where() const {
  return cm::lessonClass(level_, lesson_) + " (" + cm::kLanguageCodes.at(static_cast<std::size_t>(language_)) +
         ", level " + std::to_string(level_) + ", lesson " + std::to_string(lesson_) + ")";
}

const Json& CourseWalker::courseMenuNode(const DisplayTree& tree) const {
  const Json* menu = tree.byClass("CourseMenu");
  require(menu != nullptr, "no CourseMenu on display");
  return *menu;
}

const Json& CourseWalker::pickerNode(const DisplayTree& tree) const {
  const Json* picker = tree.byClass(cm::pickerClass(level_), &courseMenuNode(tree));
  require(picker != nullptr, "no " + cm::pickerClass(level_) + " on display");
  return *picker;
}

const Json& CourseWalker::lessonNode(const DisplayTree& tree) const {
  const Json* lesson = tree.byClass(cm::lessonClass(level_, lesson_), &pickerNode(tree));
  require(lesson != nullptr, "no " + where() + " in its picker");
  return *lesson;
}

int CourseWalker::lessonFrame() { return DisplayTree::frame(lessonNode(session_.state())); }

void CourseWalker::openCourse() {
  session_.press("button_1");
  awaitLanguageMenu();
}

void CourseWalker::awaitLanguageMenu() {
  for (int ticks = 0; ticks < kMaxTicksToLoad; ++ticks) {
    auto tree = session_.state();
    const Json* menu = tree.byClass("CourseMenu");
    if (menu && DisplayTree::frame(*menu) == cm::kLanguageMenuFrame) {
      require(!DisplayTree::playing(*menu), "the language menu does not stop");
      for (int language = 0; language < cm::kLanguages; ++language) {
        EXPECT_NE(tree.byName(cm::languageButton(language), menu), nullptr) << cm::languageButton(language);
      }
      return;
    }
    session_.tick();
  }
  std::string problems;
  for (const auto& line : session_.problems()) problems += "\n  " + line;
  throw StepFailed("the course did not reach its language menu" + problems);
}

void CourseWalker::chooseLanguage(int language) {
  language_ = language;
  session_.press(cm::languageButton(language));
  auto tree = session_.state();
  const Json& menu = courseMenuNode(tree);
  require(DisplayTree::frame(menu) == cm::levelMenuFrame(language),
          cm::languageButton(language) + " led to frame " + std::to_string(DisplayTree::frame(menu)));
  for (int level = 1; level <= cm::kLevels; ++level) {
    EXPECT_NE(tree.byName(cm::levelButton(language, level), &menu), nullptr) << cm::levelButton(language, level);
  }
}

void CourseWalker::chooseLevel(int level) {
  level_ = level;
  session_.press(cm::levelButton(language_, level));
  auto tree = session_.state();
  const Json& menu = courseMenuNode(tree);
  require(DisplayTree::frame(menu) == cm::levelScreenFrame(language_, level),
          cm::levelButton(language_, level) + " led to frame " + std::to_string(DisplayTree::frame(menu)));
  EXPECT_NE(tree.byName(cm::returnButton(language_, level), &menu), nullptr);
  expectListShowing(tree);
}

void CourseWalker::returnToLevelMenu() {
  session_.press(cm::returnButton(language_, level_));
  auto tree = session_.state();
  EXPECT_EQ(DisplayTree::frame(courseMenuNode(tree)), cm::levelMenuFrame(language_));
}

void CourseWalker::expectListShowing(const DisplayTree& tree) {
  const Json& picker = pickerNode(tree);
  EXPECT_EQ(DisplayTree::frame(picker), cm::kLessonListFrame);
  EXPECT_FALSE(DisplayTree::playing(picker));
  for (int lesson = 1; lesson <= cm::kLessonsPerLevel; ++lesson) {
    EXPECT_NE(tree.byName(cm::lessonButton(lesson), &picker), nullptr)
        << cm::pickerClass(level_) << " lacks " << cm::lessonButton(lesson);
  }
}

void CourseWalker::openLesson(int lesson) {
  lesson_ = lesson;
  session_.press(cm::lessonButton(lesson));
  {
    auto tree = session_.state();
    const Json& picker = pickerNode(tree);
    EXPECT_EQ(DisplayTree::frame(picker), cm::kLessonOpenFrame);
    const Json& opened = lessonNode(tree);
    EXPECT_EQ(&picker.at("children").back(), &opened) << where() << " is not the picker's topmost child";
    EXPECT_FALSE(DisplayTree::score(opened).has_value()) << where() << ": a new lesson has a score";
  }
  for (int ticks = 0; ticks < kMaxTicksToLoad; ++ticks) {
    session_.tick();
    auto tree = session_.state();
    const Json& shown = lessonNode(tree);
    int frame = DisplayTree::frame(shown);
    if (frame == 1) continue;
    require(frame == cm::kStartScreen, where() + " went from frame 1 to " + std::to_string(frame));
    EXPECT_FALSE(DisplayTree::playing(shown));
    EXPECT_EQ(DisplayTree::score(shown), 0.0) << where();
    EXPECT_NE(tree.byName("btn_play", &shown), nullptr) << where();
    EXPECT_NE(tree.byName("btn_cerrar", &shown), nullptr) << where();
    return;
  }
  throw StepFailed(where() + " never reached its start screen");
}

void CourseWalker::startLesson() {
  session_.press("btn_play");
  auto tree = session_.state();
  require(DisplayTree::frame(lessonNode(tree)) == cm::kFirstWaitingFrame,
          where() + ": btn_play did not lead to the first waiting frame");
}

void CourseWalker::backToStartScreen() {
  session_.press("btn_regresar");
  auto tree = session_.state();
  const Json& lesson = lessonNode(tree);
  EXPECT_EQ(DisplayTree::frame(lesson), cm::kStartScreen) << where();
  EXPECT_FALSE(DisplayTree::playing(lesson)) << where();
  EXPECT_EQ(DisplayTree::score(lesson), 0.0) << where();
}

std::vector<std::string> CourseWalker::lessonTexts() {
  auto tree = session_.state();
  return DisplayTree::texts(lessonNode(tree));
}

int CourseWalker::tickUntilLessonLeaves(int frame, int chunk, int maxTicks) {
  for (int ticks = 0; ticks < maxTicks; ticks += chunk) {
    session_.tick(chunk);
    int now = lessonFrame();
    if (now != frame) return now;
  }
  throw StepFailed(where() + " stays on frame " + std::to_string(frame) + " for " + std::to_string(maxTicks) +
                   " ticks");
}

void CourseWalker::answerStep(const TapPlan& plan, int exercise, int step, LessonOutcome& outcome) {
  const int frame = cm::answerStepFrame(exercise, step);
  auto tree = session_.state();
  const Json& lesson = lessonNode(tree);
  const std::string targetName = cm::answerTarget(exercise, step);
  const Json* target = tree.byName(targetName, &lesson);
  require(target != nullptr, where() + ": no " + targetName + " on frame " + std::to_string(frame));
  EXPECT_FALSE(DisplayTree::playing(lesson)) << where() << " does not wait on frame " << frame;

  if (!plan(exercise, step)) {
    session_.press("btn_error");
    ++outcome.errorPresses;
    auto after = session_.state();
    const Json& moved = lessonNode(after);
    require(DisplayTree::frame(moved) == frame + 1, where() + ": btn_error on frame " + std::to_string(frame) +
                                                        " led to " + std::to_string(DisplayTree::frame(moved)));
    EXPECT_EQ(DisplayTree::score(moved), DisplayTree::score(lesson)) << where() << " frame " << frame;
    return;
  }

  // An answer clip is pressed on its inner button; the press reaches the
  // target (which scores) on its way up.
  const Json* inner = tree.byNamePrefix("btn_play_resp_", *target);
  const std::string pressed = inner ? inner->at("name").get<std::string>() : targetName;
  session_.press(pressed);
  ++outcome.taps;
  {
    auto after = session_.state();
    const Json& scored = lessonNode(after);
    EXPECT_EQ(DisplayTree::score(scored), DisplayTree::score(lesson).value_or(0) + 1)
        << where() << ": pressing " << pressed << " on frame " << frame;
    const Json* scoreText = after.byName("score_txt", &scored);
    require(scoreText != nullptr, where() + ": no score_txt on frame " + std::to_string(frame));
    EXPECT_EQ(DisplayTree::text(*scoreText), digits(DisplayTree::score(scored).value_or(-1)))
        << where() << " frame " << frame;
  }
  // The answer clip steps the lesson some ticks later. The next answer step
  // waits, so ticks may run past the step; the last step of an exercise
  // enters its play frame, which runs on, so it goes one tick at a time.
  int chunk = step < cm::kAnswerSteps ? 4 : 1;
  int next = tickUntilLessonLeaves(frame, chunk, kMaxTicksPerAnswer);
  require(next == frame + 1,
          where() + ": " + pressed + " on frame " + std::to_string(frame) + " led to frame " + std::to_string(next));
}

LessonOutcome CourseWalker::play(const TapPlan& plan, std::optional<int> stopAt) {
  LessonOutcome outcome;
  constexpr int kMaxSteps = 2000;
  for (int guard = 0; guard < kMaxSteps; ++guard) {
    auto tree = session_.state();
    const Json& lesson = lessonNode(tree);
    const int frame = DisplayTree::frame(lesson);
    if ((stopAt && frame == *stopAt) || frame == cm::kEndFrame || frame == cm::kPassScreen) {
      outcome.frame = frame;
      outcome.score = DisplayTree::score(lesson);
      if (const Json* text = tree.byName("score_txt", &lesson)) outcome.scoreText = DisplayTree::text(*text);
      return outcome;
    }
    require(frame >= cm::kFirstWaitingFrame && frame < cm::kEndFrame,
            where() + " is on frame " + std::to_string(frame) + " while it is played");
    const int exercise = cm::exerciseAt(frame);
    const int step = frame - cm::waitingFrame(exercise);
    if (step >= 1 && step <= cm::kAnswerSteps) {
      answerStep(plan, exercise, step, outcome);
    } else if (step == 0) {
      EXPECT_FALSE(DisplayTree::playing(lesson)) << where() << " does not wait on frame " << frame;
      int next = tickUntilLessonLeaves(frame, 20, kMaxTicksPerAdvance);
      require(next == frame + 1,
              where() + ": the waiting frame " + std::to_string(frame) + " led to frame " + std::to_string(next));
    } else {
      // The bar plays on to the next exercise's waiting frame, or after the
      // last exercise into the end frame.
      int next = tickUntilLessonLeaves(frame, 10, kMaxTicksPerAdvance);
      bool expected = exercise < cm::kExercises ? next == cm::waitingFrame(exercise + 1)
                                                : (next == cm::kEndFrame || next == cm::kPassScreen);
      require(expected,
              where() + ": playing on from frame " + std::to_string(frame) + " stopped on " + std::to_string(next));
    }
  }
  throw StepFailed(where() + " did not come to an end");
}

void CourseWalker::expectLessonRests(int frame) {
  session_.tick(kTicksToSettle);
  auto tree = session_.state();
  const Json& lesson = lessonNode(tree);
  EXPECT_EQ(DisplayTree::frame(lesson), frame) << where() << " does not stay";
  EXPECT_FALSE(DisplayTree::playing(lesson)) << where();
  EXPECT_EQ(tree.byName("btn_error", &lesson), nullptr) << where() << " shows btn_error on frame " << frame;
  EXPECT_NE(tree.byName("btn_cerrar", &lesson), nullptr) << where() << " has no btn_cerrar on frame " << frame;
}

void CourseWalker::closeLesson() {
  const std::string lessonClass = cm::lessonClass(level_, lesson_);
  session_.adCalls();
  session_.log();
  session_.press("btn_cerrar");
  auto tree = session_.state();
  EXPECT_EQ(tree.byClass(lessonClass), nullptr) << where() << " is still on display after closing";
  expectListShowing(tree);

  auto calls = session_.adCalls();
  if (cm::showsInterstitialAtClose(level_, lesson_)) {
    EXPECT_EQ(calls, (std::vector<std::string>{"ready -> yes", "show-interstitial"})) << where();
    dismissShownInterstitial();
  } else {
    EXPECT_TRUE(calls.empty()) << where() << " made ad calls at close: " << (calls.empty() ? "" : calls.front());
  }
}

// The launcher hears the ad screen come and go and asks for the next one,
// which is ready again a few ticks later.
void CourseWalker::dismissShownInterstitial() {
  session_.tick();
  EXPECT_TRUE(contains(session_.log(), "Screen Presented.")) << where();
  session_.command("ad dismiss");
  session_.tick();
  EXPECT_TRUE(contains(session_.log(), "Screen Dismissed.")) << where();
  EXPECT_EQ(session_.adCalls(),
            std::vector<std::string>{"request " + std::string(launcher_settings::kInterstitialAdUnit)});
  session_.tick(5);
  auto received = session_.log();
  EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                          [](const std::string& line) { return line.starts_with("Received ad:true:"); }))
      << where() << ": the next interstitial did not arrive";
}

}  // namespace rs::e2e
