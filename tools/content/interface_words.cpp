#include "tools/content/interface_words.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace rs::content {

namespace {

using WordList = std::set<std::string, std::less<>>;

// In lower case. A word two languages share stands in both lists.
const std::array<std::pair<std::string_view, WordList>, 5> kWords{{
    {"esp",
     {"volver", "siguiente", "anterior", "pulsa", "toca", "escucha", "nivel", "lección", "puntos", "más", "ejemplo"}},
    {"ing",
     {"play", "back", "next", "previous", "press", "tap", "listen", "level", "lesson", "points", "more", "close",
      "skip", "start", "pad"}},
    {"ital",
     {"indietro", "successiva", "precedente", "premi", "tocca", "ascolta", "livello", "lezione", "punti", "altro",
      "prova"}},
    {"fran",
     {"retour", "suivant", "précédent", "appuie", "frappe", "écoute", "niveau", "leçon", "points", "plus", "essaie"}},
    {"port", {"voltar", "seguinte", "anterior", "carrega", "toca", "ouve", "nível", "lição", "pontos", "experimenta"}},
}};

const WordList* listOf(std::string_view language) {
  for (const auto& [code, words] : kWords) {
    if (code == language) return &words;
  }
  return nullptr;
}

// The length of the UTF-8 character starting at `at`, and whether it is a
// letter: an ASCII one or one of the accented Latin letters (U+00C0 to
// U+017F); signs such as "▶", "«" and "·" part words.
std::pair<std::size_t, bool> character(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {1, (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')};
  std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  bool latin = c >= 0xC3 && c <= 0xC5;
  return {std::min(length, text.size() - at), latin};
}

// ASCII letters in lower case; the lists' accented letters are lower case
// already, and a capital one only starts a word no list holds.
std::string lowered(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string InterfaceWords::foreignWord(std::string_view text, std::string_view language) {
  const WordList* own = listOf(language);
  if (!own) return "";
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size()) {
      auto [length, letter] = character(text, end);
      if (!letter) break;
      end += length;
    }
    const std::string word = lowered(text.substr(at, end - at));
    at = end == at ? at + character(text, at).first : end;
    if (word.empty() || own->contains(word)) continue;
    for (const auto& [code, words] : kWords) {
      if (code != language && words.contains(word)) return word;
    }
  }
  return "";
}

}  // namespace rs::content
