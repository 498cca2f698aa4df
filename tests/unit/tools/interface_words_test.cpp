#include <string>

#include <gtest/gtest.h>

#include "tools/content/interface_words.h"

namespace rs::content {
namespace {

struct Case {
  const char* text;
  const char* road;
  const char* foreign;  // the word refused, "" for none
};

TEST(InterfaceWords, AWordOfAnotherLanguagesControlsIsFoundWhereTheRoadHasItsOwn) {
  const Case cases[] = {
      {"Ejemplo: pulsa play, escucha", "esp", "play"},
      {"Ejemplo: pulsa \xe2\x96\xb6, escucha", "esp", ""},
      {"Appuie sur PLAY", "fran", "play"},
      {"Retour", "ing", "retour"},
      {"Back", "port", "back"},
      {"Press Next", "ing", ""},
      // Words two languages share, and words no list holds.
      {"Carrega em \xe2\x96\xb6 e toca no tambor", "port", ""},
      {"Toca el tambor", "esp", ""},
      {"Plus de 80 points", "fran", ""},
      {"Rhythm Steps", "ital", ""},
      // Accented letters belong to their word; signs part words.
      {"Próxima lição", "port", ""},
      {"Lección\xc2\xb7"
       "back",
       "esp", "back"},
      {"\xc2\xab"
       "next"
       "\xc2\xbb",
       "ital", "next"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InterfaceWords::foreignWord(c.text, c.road), c.foreign) << c.text << " on " << c.road;
  }
}

}  // namespace
}  // namespace rs::content
