#include "tools/content/sample_layout.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "course/step_counter_clip.h"
#include "course/answer_clip.h"
#include "course/sample_clip.h"
#include "lessons/lesson_clip.h"
#include "tools/content/content_error.h"
#include "tools/content/lesson_layout.h"
#include "tools/content/listening_wait.h"
#include "tools/content/palette.h"
#include "tools/content/timeline.h"
#include "tools/music/notation.h"

namespace rs::content {

using nlohmann::json;

void SampleLayout::build(const std::string& className, const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::stringstream content;
  content << in.rdbuf();
  json source = json::parse(content.str(), nullptr, false);
  if (source.is_discarded() || !source.is_object()) throw ContentError(file.string() + ": not a JSON object");

  std::string barText, meterText;
  int tempo = 0;
  std::vector<int> named;
  music::Bar bar;
  try {
    barText = source.at("bar").get<std::string>();
    meterText = source.at("meter").get<std::string>();
    tempo = source.at("tempo").get<int>();
    named = source.value("named", std::vector<int>{});
    bar = music::parseBar(barText, music::parseMeter(meterText));
  } catch (const std::exception& error) {
    throw ContentError(file.string() + ": " + error.what());
  }

  int countIn = ListeningWait::requireCountIn("sample " + className, {bar}, tempo);

  MovieBuilder& b = kit_.builder();
  constexpr int kListening = SampleClip::kFirstStepFrame;
  constexpr int kFrames = SampleClip::kLastStepFrame + 1;
  constexpr int kBarW = 228, kBarH = 120;
  Timeline t(kFrames);
  t.place("", kit_.panel(kWidth, kHeight, "#fbf8f0", 18), 1, kFrames, 0);
  t.place(std::string(SampleClip::kPlayButton), kit_.iconButton(64, palette::play(), "play"),
          SampleClip::kPlayButtonFrame, kFrames, 1, 12, 48);
  // Panel, play button, an answer step's band under the bar, the bar, and
  // the clips over it.
  constexpr int kBandDepth = 2, kBarDepth = 3, kOverDepth = 4, kBarX = 84, kBarY = 20;
  // Its counts as large as an exercise's.
  const double countSpace = music::fullStaffSpace(LessonLayout::kBarWidth, LessonLayout::kBarHeight);
  t.place("", LessonLayout::notation(b, bar, barText, kBarW, kBarH, 0, countSpace), 1, kFrames, kBarDepth, kBarX,
          kBarY);
  // Pressing play again restarts the bar alone.
  t.sound(kListening, LessonLayout::barSound(b, bar, barText, tempo, countIn), kFrames);
  t.place("", std::string(StepCounterClip::kClassName), kListening, kListening, kOverDepth, 354, 44);
  for (int s = 1; s <= LessonClip::kAnswerSteps; ++s) {
    int step = kListening + s;
    const LessonLayout::Highlight band = LessonLayout::highlight(b, bar, s, kBarW, kBarH);
    t.place("", band.picture, step, step, kBandDepth, kBarX + band.x, kBarY + band.y);
    bool isNamed = std::find(named.begin(), named.end(), s) != named.end();
    std::string answer(AnswerClip::kClasses[static_cast<std::size_t>(s - 1)].className);
    t.place(isNamed ? LessonClip::answerTargetName(1, s) : "", answer, step, step, kOverDepth, 314, 15);
  }
  // A plain mark, not a round face: it is no control.
  json check{{"layers",
              {{{"type", "icon"}, {"icon", "check"}, {"color", "#1f9a4c"}, {"x", 8}, {"y", 8}, {"w", 52}, {"h", 52}}}}};
  t.place("", b.art(check, 68, 68), kFrames, kFrames, kOverDepth, 354, 46);
  b.addSymbol(className, t.symbol());
}

}  // namespace rs::content
