// Inputs the fuzzers of fuzz/ found to break the runtime, kept as cases here
// (their raw files stay in fuzz/crashes/ and are replayed there too).
#include <gtest/gtest.h>

#include <string>

#include "platform/clip.h"
#include "tests/fakes/fakes.h"

namespace rs::test {
namespace {

// `count` clip symbols, each placing the next; the first is the main
// timeline. With `deepestFirst` the names sort from the innermost symbol
// outwards, so the movie's checks meet the inner symbols before the outer.
std::string nestedChain(int count, bool deepestFirst) {
  auto nameOf = [&](int level) {
    const int rank = deepestFirst ? count - level : level;
    return "s" + std::string(6 - std::to_string(rank).size(), '0') + std::to_string(rank);
  };
  std::string symbols;
  for (int level = 0; level < count; ++level) {
    if (level > 0) symbols += ",";
    const std::string inner = level + 1 < count ? placement("", nameOf(level + 1), 1, 2, 0) : "";
    symbols += "\"" + nameOf(level) + "\":" + clipSymbol(2, inner);
  }
  return movieJson(nameOf(0), symbols);
}

struct NestingCase {
  const char* what;
  int symbols;
  bool deepestFirst;
  bool accepted;
};

// A chain of nested symbols tens of thousands deep overflowed the stack in
// the movie's checks (and would have in every recursive walk of the display
// tree); nesting is now limited to 100 symbols.
const NestingCase kNestingCases[] = {
    {"the deepest nesting allowed", 100, false, true},
    {"the deepest nesting allowed, inner names first", 100, true, true},
    {"one level too deep", 101, false, false},
    {"one level too deep, inner names first", 101, true, false},
    {"the chain that overflowed the stack", 20000, false, false},
    {"the chain that overflowed the stack, inner names first", 20000, true, false},
};

TEST(FuzzFindingsTest, NestingDepthIsLimitedWithoutExhaustingTheStack) {
  for (const NestingCase& c : kNestingCases) {
    SCOPED_TRACE(c.what);
    TestPlatform tp;
    const std::string json = nestedChain(c.symbols, c.deepestFirst);
    if (c.accepted) {
      auto root = tp.show(json);
      tp.stage->tick();  // the clips made since the last tick stay on frame 1
      tp.stage->tick();
      tp.stage->pointerDown({1, 1});
      tp.stage->pointerUp({1, 1});
      EXPECT_EQ(root->currentFrame(), 2);
      continue;
    }
    try {
      tp.parse(json);
      ADD_FAILURE() << "accepted a chain of " << c.symbols << " nested symbols";
    } catch (const MovieError& error) {
      EXPECT_NE(std::string(error.what()).find("field 'placements': nests symbols more than 100 deep"),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace rs::test
