#include "tools/content/lesson_layout.h"

#include "course/abde_277.h"
#include "course/answer_clip.h"
#include "tools/content/palette.h"
#include "tools/music/audio.h"
#include "tools/music/notation.h"

namespace rs::content {

using nlohmann::json;

namespace {

// Depths of the lesson's layers, bottom first.
enum Depth : int {
  kBackground = 0,
  kHeader = 1,
  kHeaderTitle = 2,
  kBody = 10,
  kBodyText = 11,
  kBarPanel = 12,
  kBar = 13,
  kCounter = 14,
  kAnswer = 20,
  kListen = 21,
  kError = 30,
  kScoreStar = 40,
  kScore = 41,
  kScoreTotal = 42,
  kBack = 50,
  kClose = 51,
};

constexpr int kBarWidth = 440;
constexpr int kBarHeight = 180;
constexpr int kPad = 130;
constexpr int kEndFrame = LessonClip::kEndFrame;
constexpr int kPassFrame = LessonClip::kPassScreen;
constexpr int kStartScreen = LessonClip::kStartScreen;
constexpr int kFirstWaitingFrame = LessonClip::kFirstWaitingFrame;
constexpr int kFirstAnswerStep = LessonClip::answerStepFrame(1, 1);

std::string asString(std::string_view constant) { return std::string(constant); }

}  // namespace

std::string LessonLayout::notation(MovieBuilder& builder, const music::Bar& bar, const std::string& barText,
                                   int highlightStep, int width, int height) {
  std::string key = "bar " + std::to_string(bar.meter.beats) + "/" + std::to_string(bar.meter.beatUnit) + " [" +
                    barText + "] step " + std::to_string(highlightStep);
  return builder.renderedPicture(key, width, height, [bar, highlightStep, width, height](const std::filesystem::path& png) {
    music::NotationStyle style;
    style.width = width;
    style.height = height;
    style.highlightStep = highlightStep;
    music::drawBar(bar, style, png);
  });
}

std::string LessonLayout::barSound(MovieBuilder& builder, const music::Bar& bar, const std::string& barText, int tempo,
                                   int countInClicks) {
  std::string key = "bar " + std::to_string(bar.meter.beats) + "/" + std::to_string(bar.meter.beatUnit) + " [" +
                    barText + "] tempo " + std::to_string(tempo) + " count-in " + std::to_string(countInClicks);
  return builder.sound(key, [bar, tempo, countInClicks](const std::filesystem::path& wav) {
    music::AudioStyle style;
    style.tempo = tempo;
    style.countInBeats = countInClicks;
    music::renderBar(bar, style, wav);
  });
}

void LessonLayout::build(const LessonSource& lesson) {
  Timeline t(kFrames);
  frame(t, lesson);
  startScreen(t, lesson);
  for (int e = 1; e <= LessonClip::kExercises; ++e) exercise(t, lesson, e);
  endScreens(t);
  kit_.builder().addSymbol(lesson.className, t.symbol());
}

// What stands over the whole lesson: its opaque background (nothing of the
// course screen under it shows through or takes presses), the header and
// the buttons and score that must stay one instance across the frames.
void LessonLayout::frame(Timeline& t, const LessonSource& lesson) {
  MovieBuilder& b = kit_.builder();
  t.place("", kit_.background(palette::level(lesson.level), static_cast<unsigned>(lesson.level * 31 + lesson.number)),
          1, kFrames, kBackground);
  t.place("", kit_.panel(UiKit::kStageWidth, 64, "#00000040", 0), 1, kFrames, kHeader, 0, 50);
  t.place("", kit_.label(lesson.title, 300, 44, 15, "#ffffff", true), kFirstWaitingFrame, kFrames, kHeaderTitle, 90,
          58);
  t.place(asString(LessonClip::kCloseButton), kit_.iconButton(52, palette::close(), "close"), kStartScreen, kFrames,
          kClose, 418, 56);
  t.place(asString(LessonClip::kBackButton), kit_.iconButton(52, palette::back(), "back"), kFirstWaitingFrame, kFrames,
          kBack, 10, 56);
  t.place(asString(LessonClip::kErrorButton), kit_.iconButton(76, palette::error(), "error"), kFirstAnswerStep,
          kLastErrorFrame, kError, 40, 590);
  t.place("", b.art(json{{"layers", {{{"type", "icon"}, {"icon", "star"}, {"color", "#ffd54a"}}}}}, 26, 26),
          kFirstAnswerStep, kFrames, kScoreStar, 318, 124);
  t.place(asString(LessonClip::kScoreText), b.text("0", 60, 34, TextStyle{20, "#ffffff", true, "left"}),
          kFirstAnswerStep, kFrames, kScore, 350, 119);
}

std::string LessonLayout::legend(const LessonSource& lesson) {
  MovieBuilder& b = kit_.builder();
  Timeline clip(1);
  int count = static_cast<int>(lesson.values.size());
  int cell = std::min(100, 400 / std::max(1, count));
  int left = (440 - cell * count) / 2;
  for (int i = 0; i < count; ++i) {
    std::vector<music::Note> notes = music::parseNotes(lesson.values[static_cast<std::size_t>(i)]);
    std::string picture = b.renderedPicture("values " + lesson.values[static_cast<std::size_t>(i)], cell, 110,
                                            [notes, cell](const std::filesystem::path& png) {
                                              music::drawNoteValues(notes, cell, 110, png);
                                            });
    clip.place("", picture, 1, 1, i, left + i * cell, 30);
  }
  clip.place("", kit_.panel(440, 150, palette::paper(), 18), 1, 1, -1);
  std::string name = lesson.className + "/legend";
  b.addSymbol(name, clip.symbol());
  return name;
}

void LessonLayout::startScreen(Timeline& t, const LessonSource& lesson) {
  constexpr int start = kStartScreen;
  t.place("", kit_.label(lesson.title, 440, 80, 26, "#ffffff", true), start, start, kBodyText, 20, 130);
  std::string numbers = std::to_string(lesson.level) + " \xc2\xb7 " + std::to_string(lesson.number);
  t.place("", kit_.label(numbers, 440, 30, 16, "#ffffffc0", false), start, start, kCounter, 20, 214);
  t.place("", legend(lesson), start, start, kBody, 20, 252);
  std::string tempo = "\xe2\x99\xa9 = " + std::to_string(lesson.tempo) + "      " + lesson.meterText;
  t.place("", kit_.label(tempo, 440, 34, 20, "#ffffff", true), start, start, kBar, 20, 416);
  t.place(asString(LessonClip::kPlayButton), kit_.iconButton(130, palette::play(), "play"), start, start, kAnswer, 175,
          480);
}

void LessonLayout::exercise(Timeline& t, const LessonSource& lesson, int e) {
  MovieBuilder& b = kit_.builder();
  const music::Bar& bar = lesson.bars[static_cast<std::size_t>(e - 1)];
  const std::string& text = lesson.barTexts[static_cast<std::size_t>(e - 1)];
  int wait = LessonClip::waitingFrame(e);
  int lastPlayed = LessonClip::waitingFrame(e + 1) - 1;
  t.place("", kit_.label(std::to_string(e) + " / " + std::to_string(LessonClip::kExercises), 200, 30, 16, "#ffffff",
                         true, "left"),
          wait, lastPlayed, kCounter, 24, 122);
  t.place("", kit_.panel(448, 200, palette::paper(), 18), wait, lastPlayed, kBarPanel, 16, 160);

  std::string plain = notation(b, bar, text, 0, kBarWidth, kBarHeight);
  t.place("", plain, wait, wait, kBar, 20, 170);
  t.sound(wait, barSound(b, bar, text, lesson.tempo, lesson.countInClicks));
  t.place("", asString(ABDE_277::kClassName), wait, wait, kListen, 204, 420);

  const auto& answers = AnswerClip::kClasses;
  std::string answerClass(answers[static_cast<std::size_t>(e - 1) % answers.size()].className);
  for (int s = 1; s <= LessonClip::kAnswerSteps; ++s) {
    int step = LessonClip::answerStepFrame(e, s);
    t.place("", notation(b, bar, text, s, kBarWidth, kBarHeight), step, step, kBar, 20, 170);
    t.place(LessonClip::answerTargetName(e, s), answerClass, step, step, kAnswer, (UiKit::kStageWidth - kPad) / 2,
            390);
  }
  t.place("", plain, LessonClip::playFrame(e), lastPlayed, kBar, 20, 170);
}

void LessonLayout::endScreens(Timeline& t) {
  MovieBuilder& b = kit_.builder();
  t.place("", kit_.panel(440, 400, "#00000055", 24), kEndFrame, kPassFrame, kBody, 20, 112);
  const std::string outOf = "/ " + std::to_string(LessonClip::kExercises * LessonClip::kAnswerSteps);
  t.place("", kit_.label(outOf, 70, 34, 16, "#ffffffc0", false, "left"), kEndFrame, kPassFrame, kScoreTotal, 400, 125);
  json mark{{"layers",
             {{{"type", "ellipse"}, {"fill", json::array({"#ffffff30", "#ffffff10"})}},
              {{"type", "icon"}, {"icon", "star"}, {"color", "#ffd54a"}, {"x", 30}, {"y", 30}, {"w", 100}, {"h", 100}}}}};
  t.place("", b.art(mark, 160, 160), kEndFrame, kPassFrame - 1, kBar, 160, 180);
  json passMark{{"layers",
                 {{{"type", "text"}, {"text", "> " + std::to_string(LessonClip::kPassMark)}, {"size", 30}, {"bold", true}, {"w", 150}},
                  {{"type", "ellipse"}, {"fill", json::array({"#4cd07d", "#1f9a4c"})}, {"x", 158}, {"y", 6}, {"w", 48}, {"h", 48}},
                  {{"type", "icon"}, {"icon", "check"}, {"x", 168}, {"y", 16}, {"w", 28}, {"h", 28}}}}};
  t.place("", b.art(passMark, 210, 60), kEndFrame, kPassFrame - 1, kBodyText, 135, 352);
  t.place("", kit_.roundFace(64, palette::back(), "replay"), kEndFrame, kPassFrame - 1, kCounter, 208, 430);

  json trophy{{"layers",
               {{{"type", "ellipse"}, {"fill", json::array({"#ffe27a", "#f0b429"})}, {"shadow", true}},
                {{"type", "icon"}, {"icon", "trophy"}, {"color", "#ffffff"}, {"x", 40}, {"y", 36}, {"w", 120}, {"h", 120}}}}};
  t.place("", b.art(trophy, 200, 200), kPassFrame, kPassFrame, kBar, 140, 170);
  json check{{"layers",
              {{{"type", "ellipse"}, {"fill", json::array({"#4cd07d", "#1f9a4c"})}},
               {{"type", "icon"}, {"icon", "check"}, {"x", 14}, {"y", 14}, {"w", 52}, {"h", 52}}}}};
  t.place("", b.art(check, 80, 80), kPassFrame, kPassFrame, kBodyText, 200, 390);
}

}  // namespace rs::content
