#pragma once

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/movie.h"

namespace rs::content {

// Walks the road of each language through the content movie: the course
// menu's level menu and level screens of that language, every clip placed
// there (on all its frames), a picker's lessons and a button's parts, each
// text and picture shown as the variant of the language its nearest
// enclosing placement names. Every text that shows words, and every picture
// that names a language, must show the road's language, and no text may use
// a word of another language's controls (InterfaceWords); each gap is
// reported with the clip, the frame, the symbol and the language it shows.
class RoadLanguageCheck {
 public:
  RoadLanguageCheck(const Movie& movie, std::vector<std::string>& problems) : movie_(movie), problems_(problems) {}

  void checkRoads(const Symbol& menu);

 private:
  void walkClip(const Symbol& clip, const std::string& shown, const std::string& road);
  void walkPlaced(const std::string& owner, int frame, const Symbol& symbol, const std::string& shown,
                  const std::string& road);
  void checkWords(const std::string& owner, int frame, const Symbol& placed, const std::string& shown,
                  const std::string& road);

  const Movie& movie_;
  std::vector<std::string>& problems_;
  // (clip, language shown, road) already walked.
  std::set<std::tuple<std::string, std::string, std::string>> walked_;
};

}  // namespace rs::content
