/*
 * Builds one lesson as a single timeline symbol, from its background to its pass screen. `build`
 * opens a timeline of `kFrames` frames, and `frame`, `startScreen`, `exercise` and `endScreens`
 * each place pictures, labels and buttons on their own spans of it; the finished symbol is then
 * stored under the lesson's class name. Frame numbers and instance names come from `LessonClip`.
 * Pictures and sounds are requested from the `MovieBuilder` with a text key and a callback that
 * draws or renders the file, so the key has to name whatever changes the result. `notation`,
 * `highlight` and `barSound` are static and take their builder as an argument, because other clips
 * use them too.
 */
#include "tools/content/lesson_layout.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "course/step_counter_clip.h"
#include "course/answer_clip.h"
#include "tools/content/palette.h"
#include "tools/content/words.h"
#include "tools/music/audio.h"
#include "tools/music/notation.h"

namespace rs::content {

using nlohmann::json;

namespace {

// Depths of the lesson's layers, bottom first.
enum Depth : int {
  // A depth is named after its main occupant but is reused wherever the frame spans do not meet.
  // `kBar`, for example, holds the tempo marks on the start screen, the notation during an
  // exercise, the pass mark on the end frame and the trophy on the pass screen. Before giving a
  // depth a longer span, look for its other uses.
  kBackground = 0,
  kHeader = 1,
  kHeaderTitle = 2,
  kBody = 10,
  kBodyText = 11,
  kBarPanel = 12,
  kBarHighlight = 13,
  kBar = 14,
  kCounter = 15,
  kAnswer = 20,
  kListen = 21,
  kError = 30,
  kScoreStar = 40,
  kScore = 41,
  kScoreLabel = 42,
  kBack = 50,
  kClose = 51,
};

// The words of the start screen, the end frame and the pass screen, in
// every language; "{mark}" stands for the pass mark, "{level}" and
// "{lesson}" for the lesson's numbers. "\xe2\x86\xbb" is the picture of the
// back button, which starts the lesson again, and "\xe2\x9c\x95" that of the
// close button.
struct LessonWords {
  // `kLessonWords` is filled by position, so the order of these fields must match the order of its
  // entries. All are of one type, so a swap would compile and show the wrong text.
  Words levelAndLesson, yourPoints, notPassed, passMark, tryAgain, passed, wellDone, goOn;
};
// The other escapes are UTF-8 too: "\xc2\xb7" is a middle dot and "\xc2\xa0" the no-break space
// before a French exclamation mark. A hex escape takes in every hex digit that follows it, so each
// sequence here ends before a space, a punctuation mark or the closing quote.
const LessonWords kLessonWords{
    {{"esp", "Nivel {level} \xc2\xb7 Lección {lesson}"},
     {"ing", "Level {level} \xc2\xb7 Lesson {lesson}"},
     {"ital", "Livello {level} \xc2\xb7 Lezione {lesson}"},
     {"fran", "Niveau {level} \xc2\xb7 Leçon {lesson}"},
     {"port", "Nível {level} \xc2\xb7 Lição {lesson}"}},
    {{"esp", "Tus puntos"},
     {"ing", "Your points"},
     {"ital", "I tuoi punti"},
     {"fran", "Tes points"},
     {"port", "Os teus pontos"}},
    {{"esp", "Lección no superada"},
     {"ing", "Lesson not passed"},
     {"ital", "Lezione non superata"},
     {"fran", "Leçon non réussie"},
     {"port", "Ainda não passaste a lição"}},
    {{"esp", "Necesitas más de {mark} puntos para superarla."},
     {"ing", "You need more than {mark} points to pass."},
     {"ital", "Ti servono più di {mark} punti per superarla."},
     {"fran", "Il faut plus de {mark} points pour la réussir."},
     {"port", "Precisas de mais de {mark} pontos para passar."}},
    {{"esp",
      "Para intentarlo de nuevo, pulsa \xe2\x86\xbb arriba a la izquierda.\n\nPara volver a la lista, pulsa "
      "\xe2\x9c\x95 arriba a la derecha."},
     {"ing",
      "To try again, press \xe2\x86\xbb at the top left.\n\nTo go back to the list, press \xe2\x9c\x95 at the "
      "top right."},
     {"ital",
      "Per riprovare, premi \xe2\x86\xbb in alto a sinistra.\n\nPer tornare all'elenco, premi \xe2\x9c\x95 in "
      "alto a destra."},
     {"fran",
      "Pour réessayer, appuie sur \xe2\x86\xbb en haut à gauche.\n\nPour revenir à la liste, appuie sur "
      "\xe2\x9c\x95 en haut à droite."},
     {"port",
      "Para tentar de novo, carrega em \xe2\x86\xbb no canto superior esquerdo.\n\nPara voltar à lista, carrega "
      "em \xe2\x9c\x95 no canto superior direito."}},
    {{"esp", "¡Lección superada!"},
     {"ing", "Lesson passed!"},
     {"ital", "Lezione superata!"},
     {"fran", "Leçon réussie\xc2\xa0!"},
     {"port", "Passaste a lição!"}},
    {{"esp", "¡Muy bien! Más de {mark} puntos."},
     {"ing", "Well done! More than {mark} points."},
     {"ital", "Bravo! Più di {mark} punti."},
     {"fran", "Bravo\xc2\xa0! Plus de {mark} points."},
     {"port", "Muito bem! Mais de {mark} pontos."}},
    {{"esp",
      "Para elegir otra lección, pulsa \xe2\x9c\x95 arriba a la derecha.\n\nPara repetir esta, pulsa "
      "\xe2\x86\xbb arriba a la izquierda."},
     {"ing",
      "To choose another lesson, press \xe2\x9c\x95 at the top right.\n\nTo play this one again, press "
      "\xe2\x86\xbb at the top left."},
     {"ital",
      "Per scegliere un'altra lezione, premi \xe2\x9c\x95 in alto a destra.\n\nPer ripetere questa, premi "
      "\xe2\x86\xbb in alto a sinistra."},
     {"fran",
      "Pour choisir une autre leçon, appuie sur \xe2\x9c\x95 en haut à droite.\n\nPour refaire celle-ci, "
      "appuie sur \xe2\x86\xbb en haut à gauche."},
     {"port",
      "Para escolher outra lição, carrega em \xe2\x9c\x95 no canto superior direito.\n\nPara repetir esta, "
      "carrega em \xe2\x86\xbb no canto superior esquerdo."}},
};

// The words with each "{name}" of `values` put in.
Words filledIn(Words words, const std::vector<std::pair<std::string, int>>& values) {
  // `words` is a copy, so the constant tables stay as they are. With level 2 and lesson 7, "Level
  // {level} · Lesson {lesson}" becomes "Level 2 · Lesson 7".
  for (auto& [language, text] : words) {
    for (const auto& [name, value] : values) {
      const std::string key = "{" + name + "}";
      // Only the first occurrence of a placeholder is replaced, so a text may hold each one once.
      // A text without the placeholder is left alone.
      if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), std::to_string(value));
    }
  }
  return words;
}
// Takes the number from `LessonClip::kPassMark`, so the texts follow when that constant changes.
Words withPassMark(const Words& words) { return filledIn(words, {{"mark", LessonClip::kPassMark}}); }

// The syllables that teachers of each language count between the beats,
// in the course's order of languages; a middle dot marks a subdivision
// that a language has no common syllable for ("+" would read as "and").
const std::pair<std::string, music::CountSyllables> kCountSyllables[] = {
    {"esp", {"y", "·", "·", "·", "·"}},   {"ing", {"&", "e", "a", "&", "a"}},  {"ital", {"e", "·", "·", "·", "·"}},
    {"fran", {"et", "·", "·", "·", "·"}}, {"port", {"e", "·", "·", "·", "·"}},
};

// Top left corner of the bar's picture on the stage. The highlight bands are placed relative to
// this same point, so both move together.
constexpr int kBarX = 20;
constexpr int kBarY = 170;
// Width of the answer pad, used to centre it on the stage.
constexpr int kPad = 130;
constexpr int kEndFrame = LessonClip::kEndFrame;
constexpr int kPassFrame = LessonClip::kPassScreen;
constexpr int kStartScreen = LessonClip::kStartScreen;
constexpr int kFirstWaitingFrame = LessonClip::kFirstWaitingFrame;
// The score, its star and the error button start here, on the first frame that takes an answer.
constexpr int kFirstAnswerStep = LessonClip::answerStepFrame(1, 1);

std::string asString(std::string_view constant) { return std::string(constant); }

// "♩ = 98      4/4", and for a lesson in more meters each unit counted
// before the meters it counts: "♩ = 98      4/4   3/4",
// "♩ = 94      4/4   ♪ = 188      6/8".
std::string tempoMarks(const LessonSource& lesson) {
  std::string marks;
  std::string lastMark;
  // The unit is compared only with that of the meter just before. Two meters with the same mark
  // therefore share it only if they are neighbours in `lesson.meters()`.
  for (const music::Meter& meter : lesson.meters()) {
    std::string mark = music::tempoMark(meter, lesson.tempoIn(meter));
    // `lastMark` starts out empty, so the first meter prints its mark. The three spaces separate a
    // later mark from the meters already written.
    if (mark != lastMark) marks += (marks.empty() ? "" : "   ") + mark;
    marks += (mark != lastMark ? "      " : "   ") + music::meterText(meter);
    lastMark = mark;
  }
  return marks;
}

// Every bar of a lesson at the size of its densest one.
double staffSpace(const LessonSource& lesson) {
  // The measure depends on the picture size, so it uses the same width and height that `exercise`
  // passes to `notation`.
  music::NotationStyle style;
  style.width = LessonLayout::kBarWidth;
  style.height = LessonLayout::kBarHeight;
  return music::sharedStaffSpace(lesson.bars, style);
}

}  // namespace

// Returns one picture for all languages when their count lines agree, and otherwise a set of
// variants with one picture per language. The key carries the meter, the bar's text, the given
// spaces and the count line; width and height are handed to the builder beside it.
std::string LessonLayout::notation(MovieBuilder& builder, const music::Bar& bar, const std::string& barText, int width,
                                   int height, double staffSpace, double countSpace) {
  // Seventeen significant digits tell any two doubles apart, so two different spaces never share a
  // key. A space of 0 is left out of the key. Both parts together need at most 73 characters with
  // the final null, which fits the 80.
  char size[80] = "";
  if (staffSpace > 0) std::snprintf(size, sizeof size, " staff space %.17g", staffSpace);
  // Appends after whatever the first part wrote. `size` starts as an empty string, so this also
  // works when there was no staff space.
  if (countSpace > 0)
    std::snprintf(size + std::strlen(size), sizeof size - std::strlen(size), " count space %.17g", countSpace);
  const std::string key = "bar " + std::to_string(bar.meter.beats) + "/" + std::to_string(bar.meter.beatUnit) + " [" +
                          barText + "]" + size + " counts ";
  // Languages that count the bar alike share one file.
  auto picture = [&](const music::CountSyllables& syllables, const std::string& language) {
    // The drawing callback captures copies, so it does not depend on how long this function's
    // locals live.
    return builder.renderedPicture(
        key + music::countLine(bar, syllables), width, height,
        [bar, width, height, syllables, staffSpace, countSpace](const std::filesystem::path& png) {
          music::NotationStyle style;
          style.width = width;
          style.height = height;
          style.countSpace = countSpace;
          style.syllables = syllables;
          // The shared space goes in as an upper limit. Since it comes from the densest bar, a
          // roomier bar is not drawn larger than its neighbours in the lesson.
          style.largestStaffSpace = staffSpace;
          music::drawBar(bar, style, png);
        },
        language);
  };
  // Compares the finished count lines rather than the syllables: languages with different
  // syllables still agree on a bar that uses none of them.
  std::set<std::string> lines;
  for (const auto& [language, syllables] : kCountSyllables) lines.insert(music::countLine(bar, syllables));
  // Beat numbers alone read alike on every road.
  if (lines.size() == 1) return picture(kCountSyllables[0].second, std::string(kNeutralLanguage));
  Words byLanguage;
  // Italian and Portuguese have the same row in the table, so their keys are equal for every bar.
  for (const auto& [language, syllables] : kCountSyllables) {
    byLanguage.emplace_back(language, picture(syllables, language));
  }
  return builder.variants(byLanguage);
}

// Size and staff space must be the ones given to `notation` for the same bar, or the band will not
// line up with the notes it marks.
LessonLayout::Highlight LessonLayout::highlight(MovieBuilder& builder, const music::Bar& bar, int step, int width,
                                                int height, double staffSpace) {
  music::NotationStyle style;
  style.width = width;
  style.height = height;
  style.largestStaffSpace = staffSpace;
  // The box gives both the size of the small picture and its offset inside the bar's picture, so
  // it has to be known before the picture is requested.
  const music::PixelBox box = music::highlightBox(bar, style, step);
  std::string picture = builder.renderedPicture(music::highlightKey(bar, style, step), box.width, box.height,
                                                [bar, style, step](const std::filesystem::path& png) {
                                                  music::drawHighlight(bar, style, step, png);
                                                });
  return {picture, box.x, box.y};
}

// Tempo and count-in are part of the key, so the same bar at 98 and at 120, or with another number
// of clicks, gives separate sounds.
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

// The symbol is taken last, once everything has been placed. Exercises count from 1, as they do in
// `LessonClip`; the lesson's vectors are read at `e - 1`.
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
  // The second argument differs from lesson to lesson: level 2, lesson 3 gives 65. With lesson
  // numbers from 1 to 31, no two lessons get the same number.
  t.place("", kit_.background(palette::level(lesson.level), static_cast<unsigned>(lesson.level * 31 + lesson.number)),
          1, kFrames, kBackground);
  t.place("", kit_.panel(UiKit::kStageWidth, 64, "#00000040", 0), 1, kFrames, kHeader, 0, 50);
  // Starts after the start screen, which shows the same title in large type in the middle.
  t.place("", kit_.label(lesson.titles, 300, 44, 15, "#ffffff", true), kFirstWaitingFrame, kFrames, kHeaderTitle, 90,
          58);
  t.place(asString(LessonClip::kCloseButton), kit_.iconButton(52, palette::close(), "close"), kStartScreen, kFrames,
          kClose, 418, 56);
  // Back starts the lesson again: its picture says so.
  t.place(asString(LessonClip::kBackButton), kit_.iconButton(52, palette::back(), "replay"), kFirstWaitingFrame,
          kFrames, kBack, 10, 56);
  // Ends one frame before the end frame, so there is nothing to skip on the result screens.
  t.place(asString(LessonClip::kErrorButton), kit_.iconButton(76, palette::skip(), "skip", palette::ink()),
          kFirstAnswerStep, kLastErrorFrame, kError, 40, 590);
  t.place("", b.art(json{{"layers", {{{"type", "icon"}, {"icon", "star"}, {"color", "#ffd54a"}}}}}, 26, 26),
          kFirstAnswerStep, kFrames, kScoreStar, 318, 124);
  // Runs on to the last frame, so the end screens add only a label beside this instance and the
  // score it shows carries over to them.
  t.place(asString(LessonClip::kScoreText), b.text("0", 60, 34, TextStyle{20, "#ffffff", true, "left"}),
          kFirstAnswerStep, kFrames, kScore, 350, 119);
}

// Every value the lesson uses, drawn in one picture at one size.
std::string LessonLayout::legend(const LessonSource& lesson) {
  // The key lists the value groups in the lesson's order, so lessons with the same list ask for
  // the same picture. The symbol around it is named after the lesson and is therefore its own.
  MovieBuilder& b = kit_.builder();
  constexpr int kWidth = 420;
  constexpr int kHeight = 130;
  Timeline clip(1);
  std::vector<std::vector<music::Note>> groups;
  std::string key = "legend";
  for (const std::string& value : lesson.values) {
    groups.push_back(music::parseNotes(value));
    key += " [" + value + "]";
  }
  std::string picture = b.renderedPicture(key, kWidth, kHeight, [groups](const std::filesystem::path& png) {
    music::drawLegend(groups, kWidth, kHeight, png);
  });
  clip.place("", kit_.panel(440, 150, palette::paper(), 18), 1, 1, 0);
  // The offset of 10 centres the 420 by 130 picture on the 440 by 150 panel.
  clip.place("", picture, 1, 1, 1, 10, 10);
  std::string name = lesson.className + "/legend";
  b.addSymbol(name, clip.symbol());
  return name;
}

void LessonLayout::startScreen(Timeline& t, const LessonSource& lesson) {
  // Everything here stands on this one frame, stacked from top to bottom: title 130 to 210,
  // numbers 214 to 244, legend 252 to 402, tempo 416 to 450, and the play button from 480.
  constexpr int start = kStartScreen;
  t.place("", kit_.label(lesson.titles, 440, 80, 26, "#ffffff", true), start, start, kBodyText, 20, 130);
  Words numbers = filledIn(kLessonWords.levelAndLesson, {{"level", lesson.level}, {"lesson", lesson.number}});
  t.place("", kit_.label(numbers, 440, 30, 16, "#ffffffc0", false), start, start, kCounter, 20, 214);
  t.place("", legend(lesson), start, start, kBody, 20, 252);
  t.place("", kit_.label(tempoMarks(lesson), 440, 34, 20, "#ffffff", true), start, start, kBar, 20, 416);
  t.place(asString(LessonClip::kPlayButton), kit_.iconButton(130, palette::play(), "play"), start, start, kAnswer, 175,
          480);
}

void LessonLayout::exercise(Timeline& t, const LessonSource& lesson, int e) {
  MovieBuilder& b = kit_.builder();
  const music::Bar& bar = lesson.bars[static_cast<std::size_t>(e - 1)];
  const std::string& text = lesson.barTexts[static_cast<std::size_t>(e - 1)];
  // An exercise owns the frames from its waiting frame up to the one before the next waiting
  // frame. Exercise 3 waits on 25, takes answers on 26 to 29 and plays on until 34.
  int wait = LessonClip::waitingFrame(e);
  int lastPlayed = LessonClip::waitingFrame(e + 1) - 1;
  t.place("",
          kit_.label(std::to_string(e) + " / " + std::to_string(LessonClip::kExercises), 200, 30, 16, "#ffffff", true,
                     "left"),
          wait, lastPlayed, kCounter, 24, 122);
  // Leaves a margin of 4 pixels at the sides and 10 above and below the bar's picture.
  t.place("", kit_.panel(448, 200, palette::paper(), 18), wait, lastPlayed, kBarPanel, 16, 160);

  // One picture of the bar stands over the whole exercise; each answer step
  // marks its span with a band under it.
  const double space = staffSpace(lesson);
  t.place("", notation(b, bar, text, kBarWidth, kBarHeight, space), wait, lastPlayed, kBar, kBarX, kBarY);
  // The bar belongs to its exercise: it stops when the lesson leaves it.
  const auto i = static_cast<std::size_t>(e - 1);
  // `at` throws if the lesson has fewer tempos or count-ins than exercises.
  t.sound(wait, barSound(b, bar, text, lesson.barTempos.at(i), lesson.barCountIns.at(i)), lastPlayed);
  // Stands on the waiting frame alone, so it is gone when the first answer step appears.
  t.place("", asString(StepCounterClip::kClassName), wait, wait, kListen, 204, 420);

  const auto& answers = AnswerClip::kClasses;
  // The answer classes take turns by exercise, and the remainder starts the list again. With four
  // classes, exercise 5 would use the first one. All steps of one exercise share a class.
  std::string answerClass(answers[static_cast<std::size_t>(e - 1) % answers.size()].className);
  for (int s = 1; s <= LessonClip::kAnswerSteps; ++s) {
    int step = LessonClip::answerStepFrame(e, s);
    const Highlight band = highlight(b, bar, s, kBarWidth, kBarHeight, space);
    // The band lies one depth below the notation, so the notes stay readable on top of it. Its
    // offset is measured from the bar picture's corner.
    t.place("", band.picture, step, step, kBarHighlight, kBarX + band.x, kBarY + band.y);
    // Each step gets its own instance name, built from exercise and step, though the class is the
    // same.
    t.place(LessonClip::answerTargetName(e, s), answerClass, step, step, kAnswer, (UiKit::kStageWidth - kPad) / 2, 390);
  }
}

// The end frame says plainly that the lesson was not passed and how to go
// on; the pass screen celebrates. Both show the score beside its label and
// name the two header buttons that work there (back starts the lesson
// again, close goes back to the list); nothing else on them is styled as a
// control.
void LessonLayout::endScreens(Timeline& t) {
  MovieBuilder& b = kit_.builder();
  // Right-aligned to end at 122 + 190 = 312, just before the star at 318 and the score at 350.
  t.place("", kit_.label(kLessonWords.yourPoints, 190, 30, 16, "#ffffffd8", false, "right"), kEndFrame, kPassFrame,
          kScoreLabel, 122, 122);
  // Label and panel span both result screens. The texts of the end frame stop at `kPassFrame - 1`
  // and those of the pass screen stand on `kPassFrame` alone, so they can share depths.
  t.place("", kit_.panel(440, 360, "#00000055", 24), kEndFrame, kPassFrame, kBody, 20, 170);

  t.place("", kit_.label(kLessonWords.notPassed, 400, 40, 26, "#ffffff", true), kEndFrame, kPassFrame - 1, kBodyText,
          40, 200);
  t.place("", kit_.label(withPassMark(kLessonWords.passMark), 400, 60, 16, "#ffd54a", true), kEndFrame, kPassFrame - 1,
          kBar, 40, 262);
  t.place("", kit_.label(kLessonWords.tryAgain, 380, 150, 14, "#ffffffe0", false), kEndFrame, kPassFrame - 1, kCounter,
          50, 340);

  json trophy{
      {"layers",
       {{{"type", "ellipse"}, {"fill", json::array({"#ffe27a", "#f0b429"})}},
        {{"type", "icon"}, {"icon", "trophy"}, {"color", "#ffffff"}, {"x", 30}, {"y", 27}, {"w", 90}, {"h", 90}}}}};
  t.place("", b.art(trophy, 130, 130), kPassFrame, kPassFrame, kBar, 175, 186);
  // The right pair mirrors the left one within the 370 pixel width: 326 + 44 = 370 matches the
  // star at 0, and 310 + 30 = 340 the one at 30.
  json stars{
      {"layers",
       {{{"type", "icon"}, {"icon", "star"}, {"color", "#ffd54a"}, {"x", 0}, {"y", 40}, {"w", 44}, {"h", 44}},
        {{"type", "icon"}, {"icon", "star"}, {"color", "#ffe9a0"}, {"x", 30}, {"y", 0}, {"w", 30}, {"h", 30}},
        {{"type", "icon"}, {"icon", "star"}, {"color", "#ffd54a"}, {"x", 326}, {"y", 40}, {"w", 44}, {"h", 44}},
        {{"type", "icon"}, {"icon", "star"}, {"color", "#ffe9a0"}, {"x", 310}, {"y", 0}, {"w", 30}, {"h", 30}}}}};
  // Lies on a lower depth than the trophy and leaves the middle free for it.
  t.place("", b.art(stars, 370, 90), kPassFrame, kPassFrame, kBarPanel, 55, 200);
  t.place("", kit_.label(kLessonWords.passed, 400, 40, 26, "#ffffff", true), kPassFrame, kPassFrame, kBodyText, 40,
          330);
  t.place("", kit_.label(withPassMark(kLessonWords.wellDone), 400, 30, 16, "#ffd54a", true), kPassFrame, kPassFrame,
          kCounter, 40, 374);
  t.place("", kit_.label(kLessonWords.goOn, 380, 106, 14, "#ffffffe0", false), kPassFrame, kPassFrame, kListen, 50,
          418);
}

}  // namespace rs::content
