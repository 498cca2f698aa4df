#include "tools/content/text_fit_check.h"

#include <sstream>

#include "course/course_menu.h"
#include "course/lesson_picker.h"
#include "lessons/lesson_table.h"
#include "tools/content/words.h"

namespace rs::content {

namespace {

// Rounding in the window's placing of a text: half a pixel either way.
constexpr double kSlack = 1;

std::string size(double w, double h) {
  std::ostringstream out;
  out << w << " x " << h;
  return out.str();
}

// Which placements stand on a frame: frames alike in this show one screen.
std::vector<std::size_t> standing(const Symbol& clip, int frame) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < clip.placements.size(); ++i) {
    if (clip.placements[i].covers(frame)) out.push_back(i);
  }
  return out;
}

}  // namespace

void TextFitCheck::checkRoads(const Symbol& menu) {
  for (int i = 0; i < CourseMenu::kLanguages; ++i) {
    const std::string road(CourseMenu::kLanguageCodes[static_cast<std::size_t>(i)]);
    for (int frame : roadFrames(i)) {
      Screen screen;
      Inner inner;
      compose(menu, frame, 0, 0, "", screen, inner);
      checkScreen("clip " + menu.name, frame, road, screen);
      for (const auto& [clip, language] : inner) checkClip(*movie_.find(clip), language, road);
    }
  }
}

void TextFitCheck::checkClip(const Symbol& clip, const std::string& shown, const std::string& road) {
  if (!checked_.insert({clip.name, shown, road}).second) return;
  std::set<std::vector<std::size_t>> seen;
  Inner inner;
  for (int frame = 1; frame <= clip.frames; ++frame) {
    if (!seen.insert(standing(clip, frame)).second) continue;
    Screen screen;
    Inner found;
    compose(clip, frame, 0, 0, shown, screen, found);
    checkScreen("clip " + clip.name, frame, road, screen);
    inner.insert(found.begin(), found.end());
  }
  for (const auto& [child, language] : inner) checkClip(*movie_.find(child), language, road);
  // A picker's lessons are its children, made by code, in its language.
  for (int k = 1; k <= kLevels; ++k) {
    if (clip.name != LessonPicker::kClassNames[static_cast<std::size_t>(k - 1)]) continue;
    for (const LessonClassEntry& entry : kLessonClasses) {
      if (entry.level != k) continue;
      if (const Symbol* lesson = movie_.find(entry.className)) checkClip(*lesson, shown, road);
    }
  }
}

// The screen a clip's frame draws, bottom first, with its placed clips on
// their first frame; `inner` collects those clips.
void TextFitCheck::compose(const Symbol& clip, int frame, double x, double y, const std::string& shown, Screen& screen,
                           Inner& inner) {
  for (const Placement& p : clip.placements) {
    if (p.covers(frame)) add(p, x, y, shown, screen, inner);
  }
}

void TextFitCheck::add(const Placement& p, double x, double y, const std::string& shown, Screen& screen, Inner& inner) {
  const Symbol* placed = movie_.find(p.symbol);
  if (!placed) return;
  const std::string language = p.language.empty() ? shown : p.language;
  const double px = x + p.x, py = y + p.y;
  switch (placed->kind) {
    case SymbolKind::Clip:
      inner.insert({placed->name, language});
      compose(*placed, 1, px, py, language, screen, inner);
      break;
    case SymbolKind::Button:
      for (const Placement& part : placed->placements) add(part, px, py, language, screen, inner);
      break;
    case SymbolKind::Picture:
    case SymbolKind::Text: {
      const Symbol& symbol = movie_.variantFor(*placed, language);
      Drawn drawn{&symbol, placed->name, symbol.language, {px, py, symbol.width, symbol.height}, {}};
      if (symbol.kind == SymbolKind::Text) {
        const WrappedText::Extent e = measure_.measure(symbol);
        double left = px;
        if (symbol.align == TextAlign::Center) left += (symbol.width - e.width) / 2;
        if (symbol.align == TextAlign::Right) left += symbol.width - e.width;
        drawn.ink = {left, py, static_cast<double>(e.width), static_cast<double>(e.height)};
      }
      screen.push_back(drawn);
      break;
    }
    case SymbolKind::Shape:
    case SymbolKind::Sound: break;
  }
}

void TextFitCheck::checkScreen(const std::string& owner, int frame, const std::string& road, const Screen& screen) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const Drawn& d = screen[i];
    if (d.symbol->kind != SymbolKind::Text || d.ink.w <= 0) continue;
    std::string where = owner + ", frame " + std::to_string(frame) + ": on the '" + road + "' road, text '" + d.placed +
                        "' (\"" + excerpt(d.symbol->text) + "\", '" +
                        (d.language.empty() ? std::string("no language") : d.language) + "')";
    checkText(where, screen, i);
  }
}

void TextFitCheck::checkText(const std::string& where, const Screen& screen, std::size_t at) {
  const Drawn& text = screen[at];
  const Box& ink = text.ink;
  if (ink.w > text.box.w + kSlack || ink.h > text.box.h + kSlack) {
    problems_.push_back(where + " runs out of its " + size(text.box.w, text.box.h) + " box: the window draws it " +
                        size(ink.w, ink.h));
  }
  // The picture it stands on: the topmost one below it under its first line.
  for (std::size_t i = at; i-- > 0;) {
    const Box& under = screen[i].box;
    if (screen[i].symbol->kind != SymbolKind::Picture) continue;
    if (ink.x < under.x || ink.x > under.right() || ink.y < under.y || ink.y > under.bottom()) continue;
    if (ink.right() > under.right() + kSlack || ink.bottom() > under.bottom() + kSlack || ink.x + kSlack < under.x ||
        ink.y + kSlack < under.y) {
      std::ostringstream out;
      out << where << " leaves the picture '" << screen[i].placed << "' it stands on: drawn from (" << ink.x << ", "
          << ink.y << ") to (" << ink.right() << ", " << ink.bottom() << "), the picture ends at (" << under.right()
          << ", " << under.bottom() << ")";
      problems_.push_back(out.str());
    }
    break;
  }
  for (std::size_t i = at + 1; i < screen.size(); ++i) {
    const Box& over = screen[i].box;
    if (screen[i].symbol->kind != SymbolKind::Picture) continue;
    const double w = std::min(ink.right(), over.right()) - std::max(ink.x, over.x);
    const double h = std::min(ink.bottom(), over.bottom()) - std::max(ink.y, over.y);
    if (w > kSlack && h > kSlack) {
      problems_.push_back(where + " lies under the picture '" + screen[i].placed + "' drawn over it");
    }
  }
}

}  // namespace rs::content
