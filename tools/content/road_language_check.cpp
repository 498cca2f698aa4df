#include "tools/content/road_language_check.h"

#include <tuple>

#include "course/course_menu.h"
#include "course/lesson_picker.h"
#include "lessons/lesson_table.h"
#include "tools/content/interface_words.h"
#include "tools/content/words.h"

namespace rs::content {

void RoadLanguageCheck::checkRoads(const Symbol& menu) {
  for (int i = 0; i < CourseMenu::kLanguages; ++i) {
    const std::string road(CourseMenu::kLanguageCodes[static_cast<std::size_t>(i)]);
    for (int frame : roadFrames(i)) {
      for (const Placement& p : menu.placements) {
        if (!p.covers(frame)) continue;
        if (const Symbol* symbol = movie_.find(p.symbol))
          walkPlaced("clip " + menu.name, frame, *symbol, p.language, road);
      }
    }
  }
}

void RoadLanguageCheck::walkPlaced(const std::string& owner, int frame, const Symbol& symbol, const std::string& shown,
                                   const std::string& road) {
  switch (symbol.kind) {
    case SymbolKind::Clip: walkClip(symbol, shown, road); break;
    case SymbolKind::Button:
      for (const Placement& part : symbol.placements) {
        if (const Symbol* s = movie_.find(part.symbol)) checkWords(owner, frame, *s, shown, road);
      }
      break;
    case SymbolKind::Text:
    case SymbolKind::Picture: checkWords(owner, frame, symbol, shown, road); break;
    case SymbolKind::Shape:
    case SymbolKind::Sound: break;
  }
}

void RoadLanguageCheck::walkClip(const Symbol& clip, const std::string& shown, const std::string& road) {
  if (!walked_.insert({clip.name, shown, road}).second) return;
  const std::string owner = "clip " + clip.name;
  for (const Placement& p : clip.placements) {
    if (const Symbol* symbol = movie_.find(p.symbol)) {
      walkPlaced(owner, p.first, *symbol, p.language.empty() ? shown : p.language, road);
    }
  }
  // A picker's lessons are its children, made by code: they show the
  // picker's language.
  for (int k = 1; k <= kLevels; ++k) {
    if (clip.name != LessonPicker::kClassNames[static_cast<std::size_t>(k - 1)]) continue;
    for (const LessonClassEntry& entry : kLessonClasses) {
      if (entry.level != k) continue;
      if (const Symbol* lesson = movie_.find(entry.className)) walkClip(*lesson, shown, road);
    }
  }
}

void RoadLanguageCheck::checkWords(const std::string& owner, int frame, const Symbol& placed, const std::string& shown,
                                   const std::string& road) {
  const Symbol& symbol = movie_.variantFor(placed, shown);
  bool words = symbol.kind == SymbolKind::Text ? showsWords(symbol.text) : !symbol.language.empty();
  if (symbol.kind == SymbolKind::Text) {
    if (std::string foreign = InterfaceWords::foreignWord(symbol.text, road); !foreign.empty()) {
      problems_.push_back(owner + ", frame " + std::to_string(frame) + ": on the '" + road + "' road, text '" +
                          placed.name + "' (\"" + excerpt(symbol.text) + "\") uses \"" + foreign +
                          "\", a word of another language's controls");
    }
  }
  if (!words || symbol.language == road || symbol.language == kNeutralLanguage) return;
  std::string what = std::string(symbolKindName(symbol.kind)) + " '" + placed.name + "'";
  if (symbol.kind == SymbolKind::Text) what += " (\"" + excerpt(symbol.text) + "\")";
  std::string problem =
      symbol.language.empty() ? what + " shows words in no language" : what + " shows '" + symbol.language + "'";
  problems_.push_back(owner + ", frame " + std::to_string(frame) + ": on the '" + road + "' road, " + problem +
                      (placed.variants.contains(road) ? "" : "; it has no '" + road + "' variant"));
}

}  // namespace rs::content
