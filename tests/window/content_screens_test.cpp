// Screens of the real course drawn in a window: each road shows its own
// language, the end frame says the lesson was not passed, and the skip
// button stands apart from the level's colour.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "course/course_classes.h"
#include "launcher/launcher_classes.h"
#include "lessons/lesson_classes.h"
#include "platform/clip.h"
#include "frontends/sdl/desktop_app.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "tests/window/window_fixture.h"

namespace rs::test {
namespace {

struct Rgb {
  int r, g, b;
};

// The real app in a window, moved by presses and ticks as a learner would,
// with every change drawn.
class CourseWindow {
 public:
  CourseWindow() {
    registerLauncherClasses(harness_.classes);
    registerCourseClasses(harness_.classes);
    registerLessonClasses(harness_.classes);
    harness_.setup.appFolder = RS_APP_FOLDER;
  }
  bool open() { return harness_.open(); }

  void tick(int count = 1) {
    for (int i = 0; i < count; ++i) harness_.app->host().stage().tick();
    harness_.app->redrawIfChanged();
  }
  void press(const std::string& name) {
    auto target = harness_.app->host().stage().findTopmost(name);
    ASSERT_NE(target, nullptr) << "no " << name << " on display";
    harness_.app->host().stage().press(*target);
    harness_.app->redrawIfChanged();
  }
  int lessonFrame() {
    Clip* lesson = nullptr;
    visit(*harness_.app->host().stage().root(), [&](const DisplayObject& node) {
      if (node.className().rfind("mc_rit_", 0) == 0) lesson = const_cast<Clip*>(static_cast<const Clip*>(&node));
    });
    return lesson ? lesson->currentFrame() : 0;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    visit(*harness_.app->host().stage().root(), [&](const DisplayObject& node) {
      if (node.kind() == DisplayKind::Text) found.push_back(static_cast<const TextField&>(node).text());
    });
    return found;
  }
  // The window as drawn now, read back from a screenshot.
  Rgb pixel(int x, int y, const std::string& shotName) {
    const auto file = artifact(shotName);
    EXPECT_TRUE(harness_.app->saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Rgb colour{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return colour;
  }
  const std::vector<std::string>& problems() const { return harness_.diagnostics.messages; }

  // Start button, language, level 1, a lesson's play button.
  void openLesson(const std::string& code, int level, int lesson) {
    press("button_1");
    tick(3);
    press("button_" + code);
    press("btn_" + code + "_" + std::to_string(level));
    press("btn_lec" + std::to_string(lesson) + "_rit");
    tick(2);
    press("btn_play");
  }

 private:
  static void visit(const DisplayObject& node, const std::function<void(const DisplayObject&)>& see) {
    see(node);
    for (const auto& child : node.children()) visit(*child, see);
  }

  WindowHarness harness_;
};

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(CourseScreens, TheItalianMorePanelSpeaksItalianAndItsRatingLinkIsGreen) {
  CourseWindow window;
  ASSERT_TRUE(window.open());
  window.press("button_1");
  window.tick(3);
  window.press("button_ital");
  window.press("btn_mas_esp");
  std::vector<std::string> texts = window.texts();
  EXPECT_TRUE(holds(texts, "Altro da Rhythm Steps"));
  EXPECT_TRUE(holds(texts, "Scegli un livello"));
  EXPECT_FALSE(holds(texts, "Más de Rhythm Steps")) << "no Spanish on the Italian road";
  Rgb rate = window.pixel(380, 600, "course-more-panel-ital.png");
  EXPECT_GT(rate.g, rate.r + 40) << "the rating link's face is green";
  EXPECT_TRUE(window.problems().empty());
}

TEST(CourseScreens, TheEndFrameSaysPlainlyThatTheLessonWasNotPassed) {
  CourseWindow window;
  ASSERT_TRUE(window.open());
  window.openLesson("ing", 1, 3);
  window.tick(115);  // the first listening wait
  for (int presses = 0; presses < 400 && window.lessonFrame() != 255; ++presses) {
    window.press("btn_error");
    window.tick();
  }
  ASSERT_EQ(window.lessonFrame(), 255);
  std::vector<std::string> texts = window.texts();
  EXPECT_TRUE(holds(texts, "Lesson not passed"));
  EXPECT_TRUE(holds(texts, "You need more than 80 points to pass."));
  EXPECT_TRUE(holds(texts, "Your points"));
  EXPECT_TRUE(holds(texts, "0")) << "the score";
  for (const std::string& text : texts) EXPECT_EQ(text.find("/ 100"), std::string::npos) << text;
  Rgb panel = window.pixel(240, 515, "course-not-passed-ing.png");
  EXPECT_LT(panel.r + panel.g + panel.b, 200) << "the dark panel, with no face drawn on it";
}

// The skip button is light on every level, orange level 4 included, and
// the pad of exercise 4 is cyan.
TEST(CourseScreens, TheSkipButtonStandsApartFromTheLevelsColour) {
  CourseWindow window;
  ASSERT_TRUE(window.open());
  window.openLesson("esp", 4, 1);
  window.tick(115);
  // Exercises 1 to 3 by the skip button, to answer step 1 of exercise 4.
  for (int presses = 0; presses < 60 && window.lessonFrame() != 36; ++presses) {
    window.press("btn_error");
    window.tick(5);
  }
  ASSERT_EQ(window.lessonFrame(), 36);
  Rgb pad = window.pixel(190, 470, "course-exercise-4-pad.png");
  Rgb skip = window.pixel(52, 630, "course-exercise-4-pad.png");
  Rgb level = window.pixel(20, 690, "course-exercise-4-pad.png");
  EXPECT_GT(skip.r + skip.g + skip.b, 600) << "the skip button is light";
  EXPECT_GT(level.r, level.b + 60) << "on level 4's orange";
  EXPECT_GT(pad.b, pad.r + 60) << "the pad is cyan";
}

}  // namespace
}  // namespace rs::test
