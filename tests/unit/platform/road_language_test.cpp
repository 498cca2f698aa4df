// Texts and pictures with per-language variants show the variant of the
// nearest enclosing instance that names a language.
#include <gtest/gtest.h>

#include "platform/text_field.h"
#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

std::string withLanguage(const std::string& placed, const std::string& language) {
  std::string json = placed;
  json.insert(json.size() - 1, R"(,"language":")" + language + "\"");
  return json;
}

// Root places one Screen per road; a Screen shows a greeting text, a
// flag picture and a button labelled by a text, all with variants for esp
// and ing only.
std::string roadsMovie() {
  std::string root = clipSymbol(1, withLanguage(placement("es", "Screen", 1, 1, 1), "esp") + "," +
                                       withLanguage(placement("en", "Screen", 1, 1, 2), "ing") + "," +
                                       withLanguage(placement("it", "Screen", 1, 1, 3), "ital") + "," +
                                       placement("none", "Screen", 1, 1, 4) + "," +
                                       withLanguage(placement("nearest", "Inner", 1, 1, 5), "esp"));
  std::string screen = clipSymbol(1, placement("greeting", "hola", 1, 1, 1) + "," +
                                         placement("flag", "flag_es", 1, 1, 2) + "," + placement("go", "go", 1, 1, 3));
  // Inner sits on an esp road but names English for its own greeting.
  std::string inner = clipSymbol(1, withLanguage(placement("greeting", "hola", 1, 1, 1), "ing"));
  return movieJson(
      "Root",
      R"("Root":)" + root + R"(,"Screen":)" + screen + R"(,"Inner":)" + inner +
          R"(,"hola":{"kind":"text","text":"Hola","width":50,"height":20,"language":"esp","variants":{"esp":"hola","ing":"hello"}})"
          R"(,"hello":{"kind":"text","text":"Hello","width":50,"height":20,"language":"ing"})"
          R"(,"flag_es":{"kind":"picture","file":"pictures/one.png","width":4,"height":4,"language":"esp","variants":{"ing":"flag_en"}})"
          R"(,"flag_en":{"kind":"picture","file":"pictures/one.png","width":4,"height":4,"language":"ing"})"
          R"(,"go":{"kind":"button","parts":[{"name":"label","symbol":"hola"}]})");
}

std::string shownText(const DisplayObject& holder, const std::string& name) {
  for (const auto& child : holder.children()) {
    if (child->name() == name && child->kind() == DisplayKind::Text) return static_cast<TextField&>(*child).text();
  }
  return "(none)";
}

const DisplayObject& child(const Clip& clip, const std::string& name) { return clip.instance(name); }

TEST(RoadLanguage, EachRoadShowsItsVariantAndFallsBackToTheSymbolItself) {
  TestPlatform tp;
  auto root = tp.show(roadsMovie());
  struct Road {
    const char* screen;
    const char* greeting;
    const char* flag;
  };
  const Road roads[] = {{"es", "Hola", "flag_es"},
                        {"en", "Hello", "flag_en"},
                        {"it", "Hola", "flag_es"},  // no Italian variant: the symbol itself
                        {"none", "Hola", "flag_es"}};
  for (const Road& road : roads) {
    const auto& screen = static_cast<const Clip&>(child(*root, road.screen));
    EXPECT_EQ(shownText(screen, "greeting"), road.greeting) << road.screen;
    EXPECT_EQ(child(screen, "flag").className(), road.flag) << road.screen;
    EXPECT_EQ(shownText(child(screen, "go"), "label"), road.greeting) << road.screen << ": a button's part too";
  }
  const auto& inner = static_cast<const Clip&>(child(*root, "nearest"));
  EXPECT_EQ(shownText(inner, "greeting"), "Hello") << "the nearest placement naming a language wins";
}

TEST(RoadLanguage, ChildAddedByCodeTakesTheRoadOfTheClipHoldingIt) {
  TestPlatform tp;
  auto root = tp.show(roadsMovie());
  auto& english = static_cast<Clip&>(root->instance("en"));
  auto added = english.construct("Screen");
  english.addChild(added);
  EXPECT_EQ(shownText(*added, "greeting"), "Hello");
  root->removeChild(english);
  auto detached = tp.make(tp.parse(roadsMovie()), "Screen");
  detached->gotoAndStop(1);
  EXPECT_EQ(shownText(*detached, "greeting"), "Hola") << "off every road: the symbol itself";
}

}  // namespace
}  // namespace rs::test
