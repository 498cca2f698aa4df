// Outside text echoed in messages: nothing a terminal obeys comes through,
// and a long text is cut, never inside a character.
#include <gtest/gtest.h>

#include <string>

#include "platform/printable_text.h"

namespace rs {
namespace {

using namespace std::string_literals;

TEST(PrintableText, EscapesControlCharactersAndCutsLongTextOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {"press btn_start", 80, "press btn_start"},
      {"\x1b[2J\x1b]0;title\x07", 80, "\\x1b[2J\\x1b]0;title\\x07"},
      {"a\tb\r\n\x7f\0z"s, 80, "a\\x09b\\x0d\\x0a\\x7f\\x00z"},
      {"csi \xc2\x9b"
       "31m, e acute \xc3\xa9",
       80, "csi \\xc2\\x9b31m, e acute \xc3\xa9"},
      {std::string(200, 'x'), 80, std::string(80, 'x') + "..."},
      {"abcd\xc3\xa9z", 5, "abcd..."},  // the cut would split the two bytes of e acute
      {"abcd\xc3\xa9z", 6, "abcd\xc3\xa9..."},
      {"abc", 3, "abc"},
      // Bytes outside well-formed UTF-8: a lone C1 control, a stray
      // continuation, an overlong '/', a surrogate, a cut-off character.
      {"csi \x9b"
       "31m",
       80, "csi \\x9b31m"},
      {"a\x80"
       "b",
       80, "a\\x80b"},
      {"\xc0\xaf", 80, "\\xc0\\xaf"},
      {"\xed\xa0\x80", 80, "\\xed\\xa0\\x80"},
      {"z\xe2\x82", 80, "z\\xe2\\x82"},
      {"euro \xe2\x82\xac, clef \xf0\x9d\x84\x9e", 80, "euro \xe2\x82\xac, clef \xf0\x9d\x84\x9e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printableText(c.text, c.limit), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace rs
