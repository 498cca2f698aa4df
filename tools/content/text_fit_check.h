#pragma once

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/movie.h"
#include "tools/content/text_measure.h"

namespace rs::content {

// Lays out every screen of every road as the window draws it and checks its
// text fields, measured with the window's own font and line breaking: each
// must fit its own box, stay inside the picture it stands on (its panel,
// its button's face), and have no picture drawn over it. A screen is a
// frame of the course menu or of a clip placed on a road, a picker's lessons
// included, with the clips placed in it on their first frame. Each problem
// names the clip, the frame, the symbol and the language.
class TextFitCheck {
 public:
  TextFitCheck(const Movie& movie, TextMeasure& measure, std::vector<std::string>& problems)
      : movie_(movie), measure_(measure), problems_(problems) {}

  void checkRoads(const Symbol& menu);
  // Every frame of `clip` shown on `road`, its words in the language `shown`.
  void checkClip(const Symbol& clip, const std::string& shown, const std::string& road);

 private:
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
  };
  struct Drawn {
    const Symbol* symbol = nullptr;  // the variant shown
    std::string placed;              // the symbol the placement names
    std::string language;            // the text's language
    Box box;                         // a text's own box, a picture's area
    Box ink;                         // what the window draws of a text
  };
  using Screen = std::vector<Drawn>;
  // The clips placed in a screen: (symbol, the language it shows).
  using Inner = std::set<std::pair<std::string, std::string>>;

  void compose(const Symbol& clip, int frame, double x, double y, const std::string& shown, Screen& screen,
               Inner& inner);
  void add(const Placement& p, double x, double y, const std::string& shown, Screen& screen, Inner& inner);
  void checkScreen(const std::string& owner, int frame, const std::string& road, const Screen& screen);
  void checkText(const std::string& where, const Screen& screen, std::size_t at);

  const Movie& movie_;
  TextMeasure& measure_;
  std::vector<std::string>& problems_;
  // (clip, language shown, road) already checked.
  std::set<std::tuple<std::string, std::string, std::string>> checked_;
};

}  // namespace rs::content
