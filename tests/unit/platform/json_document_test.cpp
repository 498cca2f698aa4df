// The compact JSON document the movie parser reads: the same texts are JSON
// and the same values come out as with a nlohmann-json document.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/json_document.h"

namespace rs {
namespace {

using nlohmann::json;

TEST(JsonDocument, AcceptsExactlyWhatNlohmannJsonAccepts) {
  const std::string texts[] = {
      "{}",
      "[]",
      "0",
      "\"x\"",
      "null",
      " {\"a\" : [1, 2.5, -3, true, null, \"s\"]} ",
      "",
      " ",
      "{",
      "}",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{1:2}",
      "[1 2]",
      "{} {}",
      "{}x",
      "// note\n{}",
      "/* note */{}",
      "[NaN]",
      "[Infinity]",
      "[1e999]",
      "[-1e999]",
      "[01]",
      "[1.]",
      "[.5]",
      "[+1]",
      "[0x10]",
      "['a']",
      "[\"\\x41\"]",
      "[\"\\u00e9\"]",
      "[\"\\ud800\"]",
      "[\"\\ud83c\\udfb5\"]",
      "[\"\xc3\xa9\"]",
      "[\"\xc3\"]",
      "[\"\xff\"]",
      "[\"a\tb\"]",
      "[\"a\nb\"]",
      std::string("[\"a\0b\"]", 7),
      "[18446744073709551615]",
      "[18446744073709551616]",
      "[-9223372036854775808]",
      "[-9223372036854775809]",
      std::string(JsonDocument::kMaxDepth, '[') + std::string(JsonDocument::kMaxDepth, ']'),
      std::string(JsonDocument::kMaxDepth, '[') + std::string(JsonDocument::kMaxDepth - 1, ']'),
      // A byte order mark only first; a zero byte ends the text, but not a string.
      "\xef\xbb\xbf{}",
      " \xef\xbb\xbf{}",
      "\xef\xbb{}",
      std::string("{}\0x", 4),
      std::string("[1\0]", 4),
      std::string("\0", 1),
      std::string("[\"\0\"]", 5),
      // Escapes: surrogates in pairs only; well-formed UTF-8 only.
      "[\"\\udc00\"]",
      "[\"\\ud800\\u0041\"]",
      "[\"\\uD83C\\uDFB5\"]",
      "[\"\\u00G0\"]",
      "[\"\\u12\"]",
      "[\"\\q\"]",
      "[\"\\\"]",
      "[\"\xed\xa0\x80\"]",
      "[\"\xf4\x90\x80\x80\"]",
      "[\"\xf0\x9f\x8e\xb5\"]",
      "[\"\xe0\x80\xaf\"]",
      "[\"\xc1\xbf\"]",
      "[\"\x7f\"]",
      "[\"\xf0\x9f\x8e\"]",
      // Numbers at the edges of their forms and ranges.
      "[-0]",
      "[-]",
      "[1e]",
      "[1e+]",
      "[1E-2]",
      "[0.0e0]",
      "[1e-400]",
      "[4e-320]",
      "[-01]",
      "[1.5.2]",
      "[2e308]",
      "tru",
      "nul",
      "[true1]",
      "[falsey]",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(JsonDocument::parse(text).has_value(), json::accept(text)) << "'" << text.substr(0, 40) << "'";
  }
}

TEST(JsonDocument, NestingDeeperThanTheLimitIsRefusedAsTooDeep) {
  const std::size_t over = JsonDocument::kMaxDepth + 1;
  std::string objects;
  for (std::size_t i = 0; i < over; ++i) objects += "{\"a\":";
  objects += "1" + std::string(over, '}');
  const std::string texts[] = {
      std::string(over, '[') + std::string(over, ']'),
      objects,
      "{\"a\":" + std::string(over - 1, '[') + std::string(over - 1, ']') + "}",
      // Cut short or broken after the limit: the depth is what refuses it.
      std::string(over, '[') + "1,",
      std::string(50 << 20, '['),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40) + " (" + std::to_string(text.size()) + " bytes)");
    JsonDocument::Refusal refusal = JsonDocument::Refusal::NotJson;
    EXPECT_FALSE(JsonDocument::parse(text, &refusal));
    EXPECT_EQ(refusal, JsonDocument::Refusal::TooDeep);
  }
  JsonDocument::Refusal refusal = JsonDocument::Refusal::TooDeep;
  EXPECT_FALSE(JsonDocument::parse("[[1]", &refusal));
  EXPECT_EQ(refusal, JsonDocument::Refusal::NotJson);
}

// The array counts as a value, as does each element and each member's name.
TEST(JsonDocument, MoreValuesThanTheLimitAreRefusedAsTooMany) {
  auto arrayOf = [](std::size_t elements) {
    std::string text = "[";
    for (std::size_t i = 0; i < elements; ++i) text += i ? ",0" : "0";
    return text + "]";
  };
  EXPECT_TRUE(JsonDocument::parse(arrayOf(JsonDocument::kMaxValues - 1)));
  JsonDocument::Refusal refusal = JsonDocument::Refusal::NotJson;
  EXPECT_FALSE(JsonDocument::parse(arrayOf(JsonDocument::kMaxValues), &refusal));
  EXPECT_EQ(refusal, JsonDocument::Refusal::TooManyValues);
  std::string members = "{";
  for (std::size_t i = 0; i < JsonDocument::kMaxValues / 2; ++i)
    members += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  refusal = JsonDocument::Refusal::NotJson;
  EXPECT_FALSE(JsonDocument::parse(members + "}", &refusal)) << "names count";
  EXPECT_EQ(refusal, JsonDocument::Refusal::TooManyValues);
}

// Compares one value with nlohmann-json's reading of the same text.
void expectSame(JsonDocument::Value mine, const json& theirs, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(mine.isObject(), theirs.is_object());
  ASSERT_EQ(mine.isArray(), theirs.is_array());
  ASSERT_EQ(mine.isString(), theirs.is_string());
  ASSERT_EQ(mine.isBoolean(), theirs.is_boolean());
  ASSERT_EQ(mine.isNumber(), theirs.is_number());
  ASSERT_EQ(mine.isInteger(), theirs.is_number_integer());
  ASSERT_EQ(mine.isUnsigned(), theirs.is_number_unsigned());
  if (theirs.is_string()) {
    EXPECT_EQ(mine.asString(), theirs.get<std::string>());
  }
  if (theirs.is_boolean()) {
    EXPECT_EQ(mine.asBoolean(), theirs.get<bool>());
  }
  if (theirs.is_number()) {
    EXPECT_EQ(mine.asDouble(), theirs.get<double>());
  }
  if (theirs.is_number_integer()) {
    EXPECT_EQ(mine.asInteger(), theirs.get<std::int64_t>());
  }
  if (theirs.is_number_unsigned()) {
    EXPECT_EQ(mine.asUnsigned(), theirs.get<std::uint64_t>());
  }
  if (theirs.is_array()) {
    ASSERT_EQ(mine.size(), theirs.size());
    for (std::size_t i = 0; i < theirs.size(); ++i)
      expectSame(mine[i], theirs[i], where + "[" + std::to_string(i) + "]");
  }
  if (theirs.is_object()) {
    for (const auto& [key, value] : theirs.items()) {
      ASSERT_TRUE(mine.contains(key)) << key;
      expectSame(mine.find(key), value, where + "." + key);
    }
    for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_TRUE(theirs.contains(mine.key(i))) << mine.key(i);
  }
}

TEST(JsonDocument, GivesTheValuesANlohmannJsonDocumentGives) {
  const std::string texts[] = {
      R"({"i":-7,"u":7,"big":18446744073709551615,"over":18446744073709551616,"f":2.5,"e":1e300,"z":-0.0})",
      R"({"s":"a\"b\\c\/d\u00e9\ud83c\udfb5","empty":"","t":true,"f":false,"n":null})",
      R"({"twice":1,"other":[1,{"twice":"a","twice":"b"}],"twice":{"deep":[[],[[]],{}]}})",
      R"([[1,[2,[3,[4]]]],{"a":{"b":{"c":[]}}},"tail"])",
      R"([-0,-0.0,1e-400,4e-320,-9223372036854775808,-9223372036854775809,0.1e1,123456789012345678901234567890])",
      "[\"plain \xc3\xa9 \\n\\t\\b\\f\\r \\u0000 end\",\"\\u20ac\\uD834\\uDD1E\"]",
  };
  for (const std::string& text : texts) {
    auto mine = JsonDocument::parse(text);
    ASSERT_TRUE(mine) << text;
    expectSame(mine->root(), json::parse(text), text);
  }
}

TEST(JsonDocument, AMemberNamedTwiceIsTheLastGivenAndAMissingOneIsEmpty) {
  auto document = JsonDocument::parse(R"({"a":1,"b":2,"a":"last"})");
  ASSERT_TRUE(document);
  const JsonDocument::Value root = document->root();
  EXPECT_EQ(root.find("a").asString(), "last");
  EXPECT_EQ(root.size(), 3u) << "the members as given";
  EXPECT_FALSE(root.find("c"));
  EXPECT_FALSE(root.contains("A"));
}

}  // namespace
}  // namespace rs
