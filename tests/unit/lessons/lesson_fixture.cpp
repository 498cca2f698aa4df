#include "tests/unit/lessons/lesson_fixture.h"

#include <algorithm>

#include "lessons/lesson_classes.h"
#include "platform/text_field.h"

namespace rs::test {

namespace {

class PlacementList {
 public:
  void add(const std::string& name, const std::string& symbol, Span span) {
    if (!text_.empty()) text_ += ",";
    text_ += placement(name, symbol, span.first, span.last, depth_++);
  }
  void add(const std::string& name, const std::string& symbol, const std::optional<Span>& span) {
    if (span) add(name, symbol, *span);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int depth_ = 1;
};

std::string lessonSymbol(const LessonLayout& layout) {
  PlacementList list;
  list.add(std::string(LessonClip::kPlayButton), "button", layout.playButton);
  list.add(std::string(LessonClip::kCloseButton), "button", layout.closeButton);
  list.add(std::string(LessonClip::kBackButton), "button", layout.backButton);
  list.add(std::string(LessonClip::kErrorButton), "button", layout.errorButton);
  list.add(std::string(LessonClip::kScoreText), "label", layout.scoreText);
  for (int exercise = 1; exercise <= LessonClip::kExercises; ++exercise) {
    for (int step = 1; step <= LessonClip::kAnswerSteps; ++step) {
      if (layout.missingTargets.count({exercise, step})) continue;
      int frame = LessonClip::answerStepFrame(exercise, step);
      list.add(LessonClip::answerTargetName(exercise, step), "button", Span{frame, frame});
    }
  }
  return clipSymbol(270, list.text());
}

}  // namespace

std::string lessonMovie(const std::vector<std::string>& lessonClasses, const LessonLayout& layout,
                        const std::string& main, const std::string& extraSymbols) {
  std::string symbols = R"("picker":)" + clipSymbol(20) + R"(,"button":{"kind":"button"})" +
                        R"(,"label":{"kind":"text","text":"authored","width":40,"height":20})";
  const std::string lesson = lessonSymbol(layout);
  for (const std::string& name : lessonClasses) symbols += ",\"" + name + "\":" + lesson;
  if (!extraSymbols.empty()) symbols += "," + extraSymbols;
  return movieJson(main, symbols);
}

std::string lessonClassName(int lesson, int level) {
  std::string name = "mc_rit_" + std::to_string(lesson);
  return level == 1 ? name : name + "_" + std::to_string(level);
}

LessonTest::LessonTest() {
  registerLessonClasses(platform.classes);
  platform.classes.add<PickerStub>("picker");
}

void LessonTest::load(const LessonLayout& layout, const std::vector<std::string>& classes) {
  picker = std::dynamic_pointer_cast<PickerStub>(platform.show(lessonMovie(classes, layout)));
  ASSERT_TRUE(picker);
}

std::shared_ptr<LessonClip> LessonTest::open(const std::string& className) {
  lesson = std::dynamic_pointer_cast<LessonClip>(picker->construct(className));
  if (!lesson) {
    ADD_FAILURE() << className << " does not construct a lesson clip";
    return nullptr;
  }
  picker->addChild(lesson);
  picker->gotoAndStop(15);
  settle();
  return lesson;
}

void LessonTest::tick(int count) {
  for (int i = 0; i < count; ++i) platform.stage->tick();
}

void LessonTest::settle() {
  for (int i = 0; i < 20 && lesson && lesson->isPlaying(); ++i) tick();
}

void LessonTest::press(std::string_view name, int times) {
  for (int i = 0; i < times; ++i) {
    DisplayObject* target = lesson->findInstance(name);
    if (!target) {
      ADD_FAILURE() << "no " << name << " on frame " << lesson->currentFrame();
      return;
    }
    platform.stage->press(*target);
  }
}

void LessonTest::playTo(int frame) {
  press(LessonClip::kPlayButton);
  stepTo(frame);
}

void LessonTest::stepTo(int frame) {
  for (int guard = 0; guard < 2000 && lesson->currentFrame() < frame; ++guard) {
    if (lesson->isPlaying()) {
      tick();
    } else {
      lesson->nextFrame();
    }
  }
}

bool LessonTest::lessonIsChildOfPicker() const {
  const auto& kids = picker->children();
  return std::find(kids.begin(), kids.end(), lesson) != kids.end();
}

std::string LessonTest::scoreTextShown() const {
  auto* shown = dynamic_cast<TextField*>(lesson->findInstance(LessonClip::kScoreText));
  return shown ? shown->text() : "<no score_txt>";
}

}  // namespace rs::test
