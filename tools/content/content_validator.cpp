#include "tools/content/content_validator.h"

#include <algorithm>
#include <sstream>

#include "lessons/lesson_classes.h"
#include "tools/content/content_error.h"
#include "tools/content/road_language_check.h"

namespace rs::content {

namespace {

constexpr int kLessonFrames = 270;
constexpr int kEndFrame = 255;
constexpr int kClosingFrame = 260;
constexpr int kExercises = 25;
constexpr double kContentBottom = 740;

const char* const kAnswerClasses[] = {"ARESP_2_291", "BRESP_2_292", "D6RESP_62", "ERESP_160", "GRESP_2_288"};
const char kAnswerLetters[] = {'A', 'B', 'D', 'E', 'G'};
const char* const kLanguages[] = {"esp", "ing", "ital", "fran", "port"};
const char* const kPickers[] = {"ESP1_17", "ESP2_51", "ESP3_76", "ESP4_100", "ESP5_126"};
const char* const kInstructions = "ESPINSTR_1_18";
const char* const kMorePanel = "CLIPMASCOSASESPcopy_5";
const std::pair<const char*, std::vector<int>> kSamples[] = {
    {"ESPMUESTRA1_20", {1, 2, 3, 4}}, {"ESPMUESTRA2_53", {3}}, {"ESPMUESTRA3_78", {}}};

bool isAnswerClass(const std::string& name) {
  return std::any_of(std::begin(kAnswerClasses), std::end(kAnswerClasses), [&](const char* c) { return name == c; });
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
  if (frame == 5) return "waiting frame of exercise 1";
  int e = (frame + 5) / 10;
  int s = frame - (10 * e - 5);
  if (s == 0) return "waiting frame of exercise " + std::to_string(e);
  return "answer step " + std::to_string(s) + " of exercise " + std::to_string(e);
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
    report(owner, frame, "instance '" + name + "' must be a " + kindList(kinds) + ", not a " +
                             symbolKindName(target->kind));
  }
  return p;
}

bool ContentValidator::advancesParent(const Placement& placement) const {
  return placement.symbol == "A1_225" || placement.symbol == "ABDE_277" || isAnswerClass(placement.symbol);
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
      text << instanceLabel(p) << " reaches down to y " << lowest
           << "; the strip below 740 must stay free for the launcher's start button";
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
    report(owner, 0, "has " + std::to_string(lesson.frames) + " frames; a lesson needs at least 270");
    return;
  }
  const std::vector<SymbolKind> button{SymbolKind::Button};
  const std::vector<SymbolKind> pressable{SymbolKind::Button, SymbolKind::Clip};
  need(owner, lesson, "btn_play", 2, button);
  if (const Placement* close = need(owner, lesson, "btn_cerrar", 2, button); close && close->last < kLessonFrames) {
    report(owner, close->last + 1,
           "instance 'btn_cerrar' wired on frame 2 ends at frame " + std::to_string(close->last) +
               "; it must stand as one placement from frame 2 to 270 so the lesson can be closed from every frame");
  }
  need(owner, lesson, "btn_regresar", 5, button);
  need(owner, lesson, "clip_1_1", 6, pressable);
  const Placement* error = need(owner, lesson, "btn_error", 6, button);
  for (int e = 1; e <= kExercises; ++e) {
    for (int s = 1; s <= 4; ++s) {
      need(owner, lesson, "clip_" + std::to_string(e) + "_" + std::to_string(s), 10 * e - 5 + s, pressable);
    }
  }
  for (const Placement& p : lesson.placements) {
    if (p.name == "score_txt" && symbolOf(p) && symbolOf(p)->kind != SymbolKind::Text) {
      report(owner, p.first, "instance 'score_txt' must be a text");
    }
    if (p.name.rfind("clip_", 0) != 0) continue;
    for (int f = p.first; f <= p.last; ++f) {
      if (!standing(lesson, "score_txt", f)) {
        report(owner, f, "answer target '" + p.name + "' can be pressed here but no 'score_txt' stands on the frame");
        break;
      }
    }
  }
  for (const Placement& p : lesson.placements) {
    if (p.name == "btn_error" && !p.covers(6)) {
      report(owner, p.first, "instance 'btn_error' placed here does not stand on frame 6, where the error button is "
                             "wired, so it never works; extend the one placement from frame 6 instead");
    }
  }
  checkLessonSteps(owner, lesson, error);
  checkLessonEnd(owner, lesson, error);
  checkBottomStrip(owner, lesson);
}

void ContentValidator::checkLessonSteps(const std::string& owner, const Symbol& lesson, const Placement* error) {
  for (int e = 1; e <= kExercises; ++e) {
    for (int f = 10 * e - 5; f <= 10 * e - 1; ++f) {
      bool byError = f != 5 && error && error->covers(f);
      bool byClip = std::any_of(lesson.placements.begin(), lesson.placements.end(),
                                [&](const Placement& p) { return p.covers(f) && advancesParent(p); });
      if (byError || byClip) continue;
      if (f == 5) {
        report(owner, f, "nothing advances the waiting frame of exercise 1: the error button is not wired yet on "
                         "frame 5, so an advance clip or answer clip must be placed on it");
      } else {
        report(owner, f, "nothing can advance the " + roleOf(f) +
                             ": neither the 'btn_error' instance wired on frame 6 nor an advance or answer clip "
                             "stands on it");
      }
    }
  }
}

void ContentValidator::checkLessonEnd(const std::string& owner, const Symbol& lesson, const Placement* error) {
  for (int f = kEndFrame; f < kClosingFrame; ++f) {
    if (error && error->covers(f)) {
      report(owner, f, "instance 'btn_error' (wired on frame 6) stands here: its advances would lead from the end "
                       "frame into the closing frame with the picker left on frame 15; end it by frame 254");
      break;
    }
  }
  for (const Placement& p : lesson.placements) {
    if (!advancesParent(p) || p.last < kEndFrame || p.first >= kClosingFrame) continue;
    int f = std::max(p.first, kEndFrame);
    report(owner, f, instanceLabel(p) + " advances the lesson on frames 255 to 259, which would close it with the "
                                        "picker left on frame 15");
  }
}

// ---- launcher --------------------------------------------------------------

void ContentValidator::checkLauncher(const Symbol& launcher) {
  const std::string owner = "clip Launcher";
  if (launcher.frames < 5) report(owner, 0, "has " + std::to_string(launcher.frames) + " frames; it needs 5");
  const Placement* start = need(owner, launcher, "button_1", 1, {SymbolKind::Button});
  if (!start) return;
  if (start->last < 5) {
    report(owner, start->last + 1, "instance 'button_1' must stand as one placement from frame 1 to 5, so the same "
                                   "button that loads the course unloads it");
  }
  if (start->y < kContentBottom || start->y + bottom(start->symbol) > 800) {
    report(owner, 1, "instance 'button_1' must lie in the strip from y 740 to 800 that the content movie leaves free");
  }
}

// ---- course navigation -----------------------------------------------------

void ContentValidator::checkCourseMenu(const Symbol& menu) {
  const std::string owner = "clip CourseMenu";
  if (menu.frames < 34) report(owner, 0, "has " + std::to_string(menu.frames) + " frames; it needs 34");
  static const char* const languageButtons[] = {"button_esp", "button_ing", "button_ital", "button_fran",
                                                "button_port"};
  for (const char* name : languageButtons) need(owner, menu, name, 2, {SymbolKind::Clip});
  for (int i = 0; i < 5; ++i) {
    std::string code = kLanguages[i];
    for (int k = 1; k <= 5; ++k) {
      need(owner, menu, "btn_" + code + "_" + std::to_string(k), 5 + i, {SymbolKind::Button});
      int screen = 5 + 5 * k + i;
      need(owner, menu, "button_reg_" + code + "_" + std::to_string(k), screen, {SymbolKind::Button});
      const Placement* picker = nullptr;
      int topDepth = -2000000;
      for (const Placement& p : menu.placements) {
        if (!p.covers(screen)) continue;
        topDepth = std::max(topDepth, p.depth);
        if (p.symbol == kPickers[k - 1]) picker = &p;
      }
      if (!picker) {
        report(owner, screen, "the level screen carries no picker '" + std::string(kPickers[k - 1]) + "'");
      } else if (picker->x != 0 || picker->y != 0 || picker->depth != topDepth) {
        report(owner, screen, "picker '" + std::string(kPickers[k - 1]) +
                                  "' must stand at (0, 0) on the topmost depth, so the lesson it opens covers the screen");
      }
    }
  }
  checkBottomStrip(owner, menu);
  for (const char* placed : {kInstructions, kMorePanel, "ESPMUESTRA1_20", "ESPMUESTRA2_53", "ESPMUESTRA3_78"}) {
    bool found = std::any_of(menu.placements.begin(), menu.placements.end(),
                             [&](const Placement& p) { return p.symbol == placed; });
    if (!found) report(owner, 0, "no screen carries '" + std::string(placed) + "'");
  }
}

void ContentValidator::checkPicker(const Symbol& picker) {
  const std::string owner = "clip " + picker.name;
  if (picker.frames < 15) report(owner, 0, "has " + std::to_string(picker.frames) + " frames; a picker needs 15");
  for (int n = 1; n <= 10; ++n) need(owner, picker, "btn_lec" + std::to_string(n) + "_rit", 1, {SymbolKind::Button});
}

void ContentValidator::checkAdvanceClips() {
  if (const Symbol* a1 = movie_.find("A1_225"); a1 && a1->frames < 25) {
    report("clip A1_225", 0, "has " + std::to_string(a1->frames) + " frames; it advances its parent on frame 25");
  }
  const Symbol* abde = movie_.find("ABDE_277");
  if (!abde) return;
  if (abde->frames < 19) {
    report("clip ABDE_277", 0, "has " + std::to_string(abde->frames) + " frames; it advances its parent on frame 19");
    return;
  }
  for (int f = 15; f <= 18; ++f) {
    bool stepped = std::any_of(abde->placements.begin(), abde->placements.end(),
                               [&](const Placement& p) { return p.first == f && p.symbol == "A1_225"; });
    if (!stepped) {
      report("clip ABDE_277", f, "no A1_225 begins here to step it on, so it would never reach frame 19");
    }
  }
}

void ContentValidator::checkAnswerClip(const Symbol& clip, char letter) {
  const std::string owner = "clip " + clip.name;
  if (clip.frames < 10) report(owner, 0, "has " + std::to_string(clip.frames) + " frames; it advances on frame 10");
  need(owner, clip, std::string("btn_play_resp_") + letter, 1, {SymbolKind::Clip});
}

void ContentValidator::checkInstructions(const Symbol& clip) {
  const std::string owner = "clip " + clip.name;
  if (clip.frames < 5) report(owner, 0, "has " + std::to_string(clip.frames) + " frames; page two is frame 5");
  need(owner, clip, "button_15", 1, {SymbolKind::Button});
  if (clip.frames >= 5) need(owner, clip, "button_reg_muestra", 5, {SymbolKind::Button});
}

void ContentValidator::checkSample(const Symbol& clip, const std::vector<int>& namedSteps) {
  const std::string owner = "clip " + clip.name;
  if (clip.frames < 9) {
    report(owner, 0, "has " + std::to_string(clip.frames) + " frames; a sample steps through frames 5 to 9");
    return;
  }
  need(owner, clip, "btn_play", 1, {SymbolKind::Button});
  for (int s : namedSteps) need(owner, clip, "clip_1_" + std::to_string(s), 5 + s, {SymbolKind::Clip});
  for (int f = 5; f <= 9; ++f) {
    bool stepped = std::any_of(clip.placements.begin(), clip.placements.end(),
                               [&](const Placement& p) { return p.covers(f) && advancesParent(p); });
    if (!stepped) report(owner, f, "no advance or answer clip stands here to step the sample on");
  }
}

void ContentValidator::checkMorePanel(const Symbol& clip) {
  const std::string owner = "clip " + clip.name;
  need(owner, clip, "btn_mas_esp", 1, {SymbolKind::Clip});
  if (clip.frames < 2) {
    report(owner, 0, "needs frame 2, the open panel");
    return;
  }
  for (const char* link : {"btn_apps_esp", "btn_votar_esp", "btn_pro_esp"}) need(owner, clip, link, 2, {SymbolKind::Clip});
  need(owner, clip, "btn_cerrar_esp", 2, {SymbolKind::Button});
}

void ContentValidator::checkCourseClasses() {
  auto clip = [&](const std::string& name) -> const Symbol* {
    const Symbol* s = movie_.find(name);
    if (!s) report("the content movie", 0, "has no symbol '" + name + "'");
    return s;
  };
  if (const Symbol* menu = clip("CourseMenu")) {
    checkCourseMenu(*menu);
    RoadLanguageCheck(movie_, problems_).checkRoads(*menu);
  }
  for (const char* name : kPickers) {
    if (const Symbol* s = clip(name)) checkPicker(*s);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    if (const Symbol* s = clip(kAnswerClasses[i])) checkAnswerClip(*s, kAnswerLetters[i]);
  }
  clip("A1_225");
  clip("ABDE_277");
  checkAdvanceClips();
  if (const Symbol* s = clip(kInstructions)) checkInstructions(*s);
  for (const auto& [name, steps] : kSamples) {
    if (const Symbol* s = clip(name)) checkSample(*s, steps);
  }
  if (const Symbol* s = clip(kMorePanel)) checkMorePanel(*s);
  for (const LessonClassEntry& entry : allLessonClasses()) {
    if (const Symbol* s = clip(std::string(entry.className))) checkLesson(*s);
  }
}

std::vector<std::string> ContentValidator::problems() {
  problems_.clear();
  const std::string& main = movie_.header().main;
  if (main == "Launcher") checkLauncher(movie_.mainSymbol());
  else if (main == "CourseMenu") checkCourseClasses();
  else report("the movie", 0, "has main '" + main + "', neither 'Launcher' nor 'CourseMenu'");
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
