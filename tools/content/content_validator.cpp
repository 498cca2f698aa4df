#include "tools/content/content_validator.h"

#include <algorithm>
#include <sstream>

#include "course/advance_clip.h"
#include "course/step_counter_clip.h"
#include "course/answer_clip.h"
#include "course/more_panel.h"
#include "course/course_menu.h"
#include "course/instructions_clip.h"
#include "course/lesson_picker.h"
#include "course/sample_clip.h"
#include "launcher/launcher.h"
#include "lessons/lesson_clip.h"
#include "lessons/lesson_table.h"
#include "tools/content/content_error.h"
#include "tools/content/lesson_layout.h"
#include "tools/content/road_language_check.h"
#include "tools/content/text_fit_check.h"
#include "tools/content/ui_kit.h"
#include "tools/content/words.h"

namespace rs::content {

namespace {

constexpr int kLessonFrames = LessonClip::kPassScreen;
constexpr int kEndFrame = LessonClip::kEndFrame;
constexpr int kClosingFrame = LessonClip::kClosingFrame;
constexpr int kFirstAnswerStep = LessonClip::answerStepFrame(1, 1);
constexpr double kContentBottom = UiKit::kContentBottom;
constexpr double kStageHeight = 800;

// The answer targets each sample clip's content names, by answer step.
const std::pair<std::string_view, std::vector<int>> kSamples[] = {{SampleClip::kClassNames[0], {1, 2, 3, 4}},
                                                                  {SampleClip::kClassNames[1], {3}},
                                                                  {SampleClip::kClassNames[2], {}}};

std::string str(std::string_view text) { return std::string(text); }
std::string num(int number) { return std::to_string(number); }

bool isAnswerTarget(const std::string& name) {
  for (int e = 1; e <= LessonClip::kExercises; ++e) {
    for (int s = 1; s <= LessonClip::kAnswerSteps; ++s) {
      if (name == LessonClip::answerTargetName(e, s)) return true;
    }
  }
  return false;
}

std::string kindList(const std::vector<SymbolKind>& kinds) {
  std::string out;
  for (std::size_t i = 0; i < kinds.size(); ++i) out += (i ? " or " : "") + std::string(symbolKindName(kinds[i]));
  return out;
}

std::string instanceLabel(const Placement& p) {
  return p.name.empty() ? "an instance of '" + p.symbol + "'" : "instance '" + p.name + "' ('" + p.symbol + "')";
}

std::string roleOf(int frame) {
  int e = 1;
  while (LessonClip::waitingFrame(e + 1) <= frame) ++e;
  int s = frame - LessonClip::waitingFrame(e);
  if (s == 0) return "waiting frame of exercise " + num(e);
  return "answer step " + num(s) + " of exercise " + num(e);
}

}  // namespace

void ContentValidator::report(const std::string& owner, int frame, const std::string& problem) {
  std::string where = owner;
  if (frame > 0) where += ", frame " + std::to_string(frame);
  problems_.push_back(where + ": " + problem);
}

const Symbol* ContentValidator::symbolOf(const Placement& placement) const { return movie_.find(placement.symbol); }

const Placement* ContentValidator::standing(const Symbol& clip, const std::string& name, int frame) const {
  for (const Placement& p : clip.placements) {
    if (p.name == name && p.covers(frame)) return &p;
  }
  return nullptr;
}

const Placement* ContentValidator::need(const std::string& owner, const Symbol& clip, const std::string& name,
                                        int frame, std::vector<SymbolKind> kinds) {
  const Placement* p = standing(clip, name, frame);
  if (!p) {
    report(owner, frame, "instance '" + name + "' is missing");
    return nullptr;
  }
  const Symbol* target = symbolOf(*p);
  if (target && std::find(kinds.begin(), kinds.end(), target->kind) == kinds.end()) {
    report(owner, frame,
           "instance '" + name + "' must be a " + kindList(kinds) + ", not a " + symbolKindName(target->kind));
  }
  return p;
}

bool ContentValidator::advancesParent(const Placement& placement) const {
  return placement.symbol == AdvanceClip::kClassName || placement.symbol == StepCounterClip::kClassName ||
         AnswerClip::isAnswerClass(placement.symbol);
}

double ContentValidator::bottom(const std::string& name) {
  if (auto known = bottoms_.find(name); known != bottoms_.end()) return known->second;
  const Symbol* symbol = movie_.find(name);
  double result = 0;
  if (symbol) {
    if (symbol->kind == SymbolKind::Clip || symbol->kind == SymbolKind::Button) {
      bottoms_[name] = 0;  // guards a cycle; the parser refuses those anyway
      for (const Placement& p : symbol->placements) result = std::max(result, p.y + bottom(p.symbol));
    } else {
      result = symbol->height;
    }
  }
  bottoms_[name] = result;
  return result;
}

void ContentValidator::checkBottomStrip(const std::string& owner, const Symbol& clip) {
  for (const Placement& p : clip.placements) {
    double lowest = p.y + bottom(p.symbol);
    if (lowest > kContentBottom) {
      std::ostringstream text;
      text << instanceLabel(p) << " reaches down to y " << lowest << "; the strip below " << kContentBottom
           << " must stay free for the launcher's start button";
      report(owner, p.first, text.str());
    }
  }
}

// ---- lessons ---------------------------------------------------------------

void ContentValidator::checkLesson(const Symbol& lesson) {
  const std::string owner = "lesson " + lesson.name;
  if (lesson.kind != SymbolKind::Clip) {
    report(owner, 0, "must be a clip");
    return;
  }
  if (lesson.frames < kLessonFrames) {
    report(owner, 0, "has " + num(lesson.frames) + " frames; a lesson needs at least " + num(kLessonFrames));
    return;
  }
  const std::vector<SymbolKind> button{SymbolKind::Button};
  const std::vector<SymbolKind> pressable{SymbolKind::Button, SymbolKind::Clip};
  const std::string closeButton = str(LessonClip::kCloseButton);
  const std::string errorButton = str(LessonClip::kErrorButton);
  const std::string scoreText = str(LessonClip::kScoreText);
  constexpr int start = LessonClip::kStartScreen;
  need(owner, lesson, str(LessonClip::kPlayButton), start, button);
  if (const Placement* close = need(owner, lesson, closeButton, start, button); close && close->last < kLessonFrames) {
    report(owner, close->last + 1,
           "instance '" + closeButton + "' wired on frame " + num(start) + " ends at frame " + num(close->last) +
               "; it must stand as one placement from frame " + num(start) + " to " + num(kLessonFrames) +
               " so the lesson can be closed from every frame");
  }
  need(owner, lesson, str(LessonClip::kBackButton), LessonClip::kFirstWaitingFrame, button);
  const Placement* error = need(owner, lesson, errorButton, kFirstAnswerStep, button);
  for (int e = 1; e <= LessonClip::kExercises; ++e) {
    for (int s = 1; s <= LessonClip::kAnswerSteps; ++s) {
      need(owner, lesson, LessonClip::answerTargetName(e, s), LessonClip::answerStepFrame(e, s), pressable);
    }
  }
  for (const Placement& p : lesson.placements) {
    if (p.name == scoreText && symbolOf(p) && symbolOf(p)->kind != SymbolKind::Text) {
      report(owner, p.first, "instance '" + scoreText + "' must be a text");
    }
    if (!isAnswerTarget(p.name)) continue;
    for (int f = p.first; f <= p.last; ++f) {
      if (!standing(lesson, scoreText, f)) {
        report(owner, f,
               "answer target '" + p.name + "' can be pressed here but no '" + scoreText + "' stands on the frame");
        break;
      }
    }
  }
  for (const Placement& p : lesson.placements) {
    if (p.name == errorButton && !p.covers(kFirstAnswerStep)) {
      report(owner, p.first,
             "instance '" + errorButton + "' placed here does not stand on frame " + num(kFirstAnswerStep) +
                 ", where the error button is wired, so it never works; "
                 "extend the one placement from frame " +
                 num(kFirstAnswerStep) + " instead");
    }
  }
  checkLessonSteps(owner, lesson, error);
  checkLessonEnd(owner, lesson, error);
  checkTempoMark(owner, lesson);
  checkBarPictures(owner, lesson);
  checkBottomStrip(owner, lesson);
}

// The counts under a bar are words: each exercise's picture of its bar
// names the language they are in, so that the road check sees them.
void ContentValidator::checkBarPictures(const std::string& owner, const Symbol& lesson) {
  for (int e = 1; e <= LessonClip::kExercises; ++e) {
    const int wait = LessonClip::waitingFrame(e);
    for (const Placement& p : lesson.placements) {
      const Symbol* symbol = symbolOf(p);
      if (!p.covers(wait) || !symbol || symbol->kind != SymbolKind::Picture) continue;
      if (symbol->width != LessonLayout::kBarWidth || symbol->height != LessonLayout::kBarHeight) continue;
      if (symbol->language.empty()) {
        report(owner, wait,
               "the bar's picture '" + symbol->name +
                   "' names no language for its counts; beat "
                   "numbers alone are '" +
                   str(kNeutralLanguage) + "'");
      }
    }
  }
}

// The start screen's tempo ("<unit> = <tempo>   <meter> ...", again for
// each unit a lesson's meters count) marks the unit counted: the quarter in
// simple meters, the eighth in compound ones.
void ContentValidator::checkTempoMark(const std::string& owner, const Symbol& lesson) {
  const std::string quarter = "\xe2\x99\xa9";
  const std::string eighth = "\xe2\x99\xaa";
  constexpr int start = LessonClip::kStartScreen;
  for (const Placement& p : lesson.placements) {
    const Symbol* symbol = symbolOf(p);
    if (!p.covers(start) || !symbol || symbol->kind != SymbolKind::Text) continue;
    const std::string& text = symbol->text;
    if (text.find(" = ") == std::string::npos) continue;
    std::istringstream words(text);
    std::string unit;
    for (std::string word; words >> word;) {
      if (word == quarter || word == eighth) unit = word;
      if (word.find('/') == std::string::npos) continue;
      const bool compound = word == "6/8";
      if (unit != (compound ? eighth : quarter)) {
        report(owner, start,
               "tempo mark \"" + text + "\" must count the " + (compound ? "eighth" : "quarter") + " in " + word);
      }
    }
    return;
  }
  report(owner, start, "no tempo mark on the start screen");
}

void ContentValidator::checkLessonSteps(const std::string& owner, const Symbol& lesson, const Placement* error) {
  constexpr int firstWait = LessonClip::kFirstWaitingFrame;
  const std::string errorButton = str(LessonClip::kErrorButton);
  for (int e = 1; e <= LessonClip::kExercises; ++e) {
    for (int f = LessonClip::waitingFrame(e); f <= LessonClip::answerStepFrame(e, LessonClip::kAnswerSteps); ++f) {
      bool byError = f != firstWait && error && error->covers(f);
      bool byClip = std::any_of(lesson.placements.begin(), lesson.placements.end(),
                                [&](const Placement& p) { return p.covers(f) && advancesParent(p); });
      if (byError || byClip) continue;
      if (f == firstWait) {
        report(owner, f,
               "nothing advances the waiting frame of exercise 1: the error button is not wired yet on "
               "frame " +
                   num(firstWait) + ", so an advance clip or answer clip must be placed on it");
      } else {
        report(owner, f,
               "nothing can advance the " + roleOf(f) + ": neither the '" + errorButton + "' instance wired on frame " +
                   num(kFirstAnswerStep) + " nor an advance or answer clip stands on it");
      }
    }
  }
}

void ContentValidator::checkLessonEnd(const std::string& owner, const Symbol& lesson, const Placement* error) {
  const std::string pickerLeft = "the picker left on frame " + num(LessonPicker::kLessonOpenFrame);
  for (int f = kEndFrame; f < kClosingFrame; ++f) {
    if (error && error->covers(f)) {
      report(owner, f,
             "instance '" + str(LessonClip::kErrorButton) + "' (wired on frame " + num(kFirstAnswerStep) +
                 ") stands here: its advances would lead from the end frame into the closing frame with " + pickerLeft +
                 "; end it by frame " + num(kEndFrame - 1));
      break;
    }
  }
  for (const Placement& p : lesson.placements) {
    if (!advancesParent(p) || p.last < kEndFrame || p.first >= kClosingFrame) continue;
    int f = std::max(p.first, kEndFrame);
    report(owner, f,
           instanceLabel(p) + " advances the lesson on frames " + num(kEndFrame) + " to " + num(kClosingFrame - 1) +
               ", which would close it with " + pickerLeft);
  }
}

// ---- launcher --------------------------------------------------------------

void ContentValidator::checkLauncher(const Symbol& launcher) {
  const std::string owner = "clip " + str(Launcher::kClassName);
  constexpr int setup = Launcher::kSetupFrame;
  constexpr int pressed = Launcher::kPressedFrame;
  const std::string button = str(Launcher::kStartButton);
  if (launcher.frames < pressed) report(owner, 0, "has " + num(launcher.frames) + " frames; it needs " + num(pressed));
  const Placement* start = need(owner, launcher, button, setup, {SymbolKind::Button});
  if (!start) return;
  if (start->last < pressed) {
    report(owner, start->last + 1,
           "instance '" + button + "' must stand as one placement from frame " + num(setup) + " to " + num(pressed) +
               ", so the same button that loads the course unloads it");
  }
  if (start->y < kContentBottom || start->y + bottom(start->symbol) > kStageHeight) {
    std::ostringstream text;
    text << "instance '" << button << "' must lie in the strip from y " << kContentBottom << " to " << kStageHeight
         << " that the content movie leaves free";
    report(owner, setup, text.str());
  }
}

// ---- course navigation -----------------------------------------------------

void ContentValidator::checkCourseMenu(const Symbol& menu) {
  const std::string owner = "clip " + str(CourseMenu::kClassName);
  constexpr int lastFrame = CourseMenu::levelScreenFrame(CourseMenu::kLanguages - 1, CourseMenu::kLevels);
  if (menu.frames < lastFrame) report(owner, 0, "has " + num(menu.frames) + " frames; it needs " + num(lastFrame));
  for (int i = 0; i < CourseMenu::kLanguages; ++i) {
    need(owner, menu, CourseMenu::languageButtonName(i), CourseMenu::kLanguageMenuFrame, {SymbolKind::Clip});
  }
  for (int i = 0; i < CourseMenu::kLanguages; ++i) {
    for (int k = 1; k <= CourseMenu::kLevels; ++k) {
      need(owner, menu, CourseMenu::levelButtonName(i, k), CourseMenu::levelMenuFrame(i), {SymbolKind::Button});
      int screen = CourseMenu::levelScreenFrame(i, k);
      need(owner, menu, CourseMenu::returnButtonName(i, k), screen, {SymbolKind::Button});
      const std::string pickerClass = str(LessonPicker::kClassNames[static_cast<std::size_t>(k - 1)]);
      const Placement* picker = nullptr;
      int topDepth = -2000000;
      for (const Placement& p : menu.placements) {
        if (!p.covers(screen)) continue;
        topDepth = std::max(topDepth, p.depth);
        if (p.symbol == pickerClass) picker = &p;
      }
      if (!picker) {
        report(owner, screen, "the level screen carries no picker '" + pickerClass + "'");
      } else if (picker->x != 0 || picker->y != 0 || picker->depth != topDepth) {
        report(owner, screen,
               "picker '" + pickerClass + "' must stand at (0, 0) on the topmost depth, so the " +
                   "lesson it opens covers the screen");
      }
    }
  }
  checkBottomStrip(owner, menu);
  std::vector<std::string_view> placed = {InstructionsClip::kClassName, MorePanel::kClassName};
  placed.insert(placed.end(), SampleClip::kClassNames.begin(), SampleClip::kClassNames.end());
  for (std::string_view name : placed) {
    bool found = std::any_of(menu.placements.begin(), menu.placements.end(),
                             [&](const Placement& p) { return p.symbol == name; });
    if (!found) report(owner, 0, "no screen carries '" + str(name) + "'");
  }
}

void ContentValidator::checkPicker(const Symbol& picker) {
  const std::string owner = "clip " + picker.name;
  constexpr int open = LessonPicker::kLessonOpenFrame;
  if (picker.frames < open) report(owner, 0, "has " + num(picker.frames) + " frames; a picker needs " + num(open));
  for (int n = 1; n <= kLessonsPerLevel; ++n) {
    need(owner, picker, LessonPicker::lessonButtonName(n), LessonPicker::kLessonListFrame, {SymbolKind::Button});
  }
}

void ContentValidator::checkAdvanceClips() {
  const std::string a1Class = str(AdvanceClip::kClassName);
  const std::string abdeOwner = "clip " + str(StepCounterClip::kClassName);
  if (const Symbol* a1 = movie_.find(a1Class); a1 && a1->frames < AdvanceClip::kStepFrame) {
    report("clip " + a1Class, 0,
           "has " + num(a1->frames) + " frames; it advances its parent on frame " + num(AdvanceClip::kStepFrame));
  }
  const Symbol* abde = movie_.find(StepCounterClip::kClassName);
  if (!abde) return;
  if (abde->frames < StepCounterClip::kStepFrame) {
    report(abdeOwner, 0,
           "has " + num(abde->frames) + " frames; it advances its parent on frame " + num(StepCounterClip::kStepFrame));
    return;
  }
  for (int f = StepCounterClip::kHoldFrame; f < StepCounterClip::kStepFrame; ++f) {
    bool stepped = std::any_of(abde->placements.begin(), abde->placements.end(),
                               [&](const Placement& p) { return p.first == f && p.symbol == a1Class; });
    if (!stepped) {
      report(abdeOwner, f,
             "no " + a1Class + " begins here to step it on, so it would never reach frame " +
                 num(StepCounterClip::kStepFrame));
    }
  }
}

void ContentValidator::checkAnswerClip(const Symbol& clip, char letter) {
  const std::string owner = "clip " + clip.name;
  constexpr int step = AnswerClip::kStepFrame;
  if (clip.frames < step) report(owner, 0, "has " + num(clip.frames) + " frames; it advances on frame " + num(step));
  need(owner, clip, AnswerClip::innerButtonName(letter), AnswerClip::kWaitFrame, {SymbolKind::Clip});
}

void ContentValidator::checkInstructions(const Symbol& clip) {
  const std::string owner = "clip " + clip.name;
  constexpr int pageTwo = InstructionsClip::kPageTwo;
  if (clip.frames < pageTwo) {
    report(owner, 0, "has " + num(clip.frames) + " frames; page two is frame " + num(pageTwo));
  }
  need(owner, clip, str(InstructionsClip::kNextPageButton), InstructionsClip::kPageOne, {SymbolKind::Button});
  if (clip.frames >= pageTwo) need(owner, clip, str(InstructionsClip::kPreviousPageButton), pageTwo, {SymbolKind::Button});
}

void ContentValidator::checkSample(const Symbol& clip, const std::vector<int>& namedSteps) {
  const std::string owner = "clip " + clip.name;
  constexpr int first = SampleClip::kFirstStepFrame;
  constexpr int last = SampleClip::kLastStepFrame;
  if (clip.frames < last) {
    report(owner, 0,
           "has " + num(clip.frames) + " frames; a sample steps through frames " + num(first) + " to " + num(last));
    return;
  }
  need(owner, clip, str(SampleClip::kPlayButton), SampleClip::kPlayButtonFrame, {SymbolKind::Button});
  for (int s : namedSteps) need(owner, clip, LessonClip::answerTargetName(1, s), first + s, {SymbolKind::Clip});
  for (int f = first; f <= last; ++f) {
    bool stepped = std::any_of(clip.placements.begin(), clip.placements.end(),
                               [&](const Placement& p) { return p.covers(f) && advancesParent(p); });
    if (!stepped) report(owner, f, "no advance or answer clip stands here to step the sample on");
  }
}

void ContentValidator::checkMorePanel(const Symbol& clip) {
  const std::string owner = "clip " + clip.name;
  constexpr int open = MorePanel::kOpenFrame;
  need(owner, clip, str(MorePanel::kOpener), MorePanel::kClosedFrame, {SymbolKind::Clip});
  if (clip.frames < open) {
    report(owner, 0, "needs frame " + num(open) + ", the open panel");
    return;
  }
  for (std::string_view link : {MorePanel::kAppsLink, MorePanel::kRateLink, MorePanel::kProLink}) {
    need(owner, clip, str(link), open, {SymbolKind::Clip});
  }
  need(owner, clip, str(MorePanel::kCloseButton), open, {SymbolKind::Button});
}

void ContentValidator::checkCourseClasses() {
  auto clip = [&](std::string_view name) -> const Symbol* {
    const Symbol* s = movie_.find(name);
    if (!s) report("the content movie", 0, "has no symbol '" + str(name) + "'");
    return s;
  };
  if (const Symbol* menu = clip(CourseMenu::kClassName)) {
    checkCourseMenu(*menu);
    RoadLanguageCheck(movie_, problems_).checkRoads(*menu);
    TextMeasure measure;
    TextFitCheck(movie_, measure, problems_).checkRoads(*menu);
  }
  for (std::string_view name : LessonPicker::kClassNames) {
    if (const Symbol* s = clip(name)) checkPicker(*s);
  }
  for (const AnswerClip::AnswerClass& answer : AnswerClip::kClasses) {
    if (const Symbol* s = clip(answer.className)) checkAnswerClip(*s, answer.letter);
  }
  clip(AdvanceClip::kClassName);
  clip(StepCounterClip::kClassName);
  checkAdvanceClips();
  if (const Symbol* s = clip(InstructionsClip::kClassName)) checkInstructions(*s);
  for (const auto& [name, steps] : kSamples) {
    if (const Symbol* s = clip(name)) checkSample(*s, steps);
  }
  if (const Symbol* s = clip(MorePanel::kClassName)) checkMorePanel(*s);
  for (const LessonClassEntry& entry : kLessonClasses) {
    if (const Symbol* s = clip(entry.className)) checkLesson(*s);
  }
}

std::vector<std::string> ContentValidator::problems() {
  problems_.clear();
  const std::string& main = movie_.header().main;
  if (main == Launcher::kClassName) checkLauncher(movie_.mainSymbol());
  else if (main == CourseMenu::kClassName) checkCourseClasses();
  else {
    report("the movie", 0,
           "has main '" + main + "', neither '" + str(Launcher::kClassName) + "' nor '" + str(CourseMenu::kClassName) +
               "'");
  }
  return problems_;
}

void ContentValidator::require() {
  std::vector<std::string> list = problems();
  if (list.empty()) return;
  std::ostringstream message;
  message << movie_.source() << " breaks what the code expects of it (" << list.size() << " problem"
          << (list.size() == 1 ? "" : "s") << "):";
  for (std::size_t i = 0; i < list.size() && i < 30; ++i) message << "\n  " << list[i];
  if (list.size() > 30) message << "\n  ... and " << list.size() - 30 << " more";
  throw ContentError(message.str());
}

}  // namespace rs::content
