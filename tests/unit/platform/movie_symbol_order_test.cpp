// A movie's symbols are read in the order of their names, whatever the
// file's order, and a symbol or field given twice counts as its last value:
// which breach a file with several is refused for does not hang on how the
// file was written.
#include <gtest/gtest.h>

#include "tests/fakes/fakes.h"

namespace rs::test {
namespace {

std::string refusal(const std::string& json) {
  try {
    Movie::parse(json, "order.json", RS_TEST_FIXTURES);
  } catch (const MovieError& error) {
    return error.what();
  }
  return "";
}

TEST(MovieSymbolOrder, TheFirstBreachIsTheFirstByNameAndTheLastValueCounts) {
  const std::string root = R"("Root":)" + clipSymbol(2);
  const std::string badB = R"("b":{"kind":"clip","frames":0})";
  const std::string badA = R"("a":{"kind":"clip","frames":"x"})";
  struct Case {
    const char* what;
    std::string symbols;
    const char* expected;  // "" when accepted
  };
  const Case cases[] = {
      {"names in order", root + "," + badA + "," + badB, "symbol 'a', field 'frames': must be a whole number"},
      {"names out of order", badB + "," + root + "," + badA, "symbol 'a', field 'frames': must be a whole number"},
      {"a bad symbol given again good", badA + R"(,"a":)" + clipSymbol(1) + "," + root, ""},
      {"a good symbol given again bad", R"("a":)" + clipSymbol(1) + "," + badA + "," + root,
       "symbol 'a', field 'frames': must be a whole number"},
      {"a field given twice", root + R"(,"a":{"kind":"clip","frames":"x","frames":3})", ""},
      {"a reference checked after every symbol is read",
       R"("a":{"kind":"clip","frames":1,"placements":[{"symbol":"nope","first":1,"last":1,"depth":0}]},)" + badB + "," +
           root,
       "symbol 'b', field 'frames': out of range"},
  };
  for (const Case& c : cases) {
    const std::string message = refusal(movieJson("Root", c.symbols));
    if (*c.expected) {
      EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    } else {
      EXPECT_EQ(message, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace rs::test
