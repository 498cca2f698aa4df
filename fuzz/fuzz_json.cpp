// The JSON reader against nlohmann-json on any bytes: the same texts are
// JSON (save for nesting past the reader's limit, which it refuses), and a
// text read by both gives the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json_document.h"

namespace {

using nlohmann::json;
using rs::JsonDocument;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

bool same(JsonDocument::Value mine, const json& theirs) {
  if (mine.isObject() != theirs.is_object() || mine.isArray() != theirs.is_array() ||
      mine.isString() != theirs.is_string() || mine.isBoolean() != theirs.is_boolean() ||
      mine.isInteger() != theirs.is_number_integer() || mine.isUnsigned() != theirs.is_number_unsigned() ||
      mine.isNumber() != theirs.is_number()) {
    return false;
  }
  if (theirs.is_string()) return mine.asString() == theirs.get_ref<const std::string&>();
  if (theirs.is_boolean()) return mine.asBoolean() == theirs.get<bool>();
  if (theirs.is_number_unsigned()) return mine.asUnsigned() == theirs.get<std::uint64_t>();
  if (theirs.is_number_integer()) return mine.asInteger() == theirs.get<std::int64_t>();
  if (theirs.is_number_float()) {
    const double a = mine.asDouble(), b = theirs.get<double>();
    return a == b && std::signbit(a) == std::signbit(b);
  }
  if (theirs.is_array()) {
    if (mine.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      if (!same(mine[i], theirs[i])) return false;
    }
  }
  if (theirs.is_object()) {
    for (const auto& [key, value] : theirs.items()) {
      if (!same(mine.find(key), value)) return false;
    }
    for (std::size_t i = 0; i < mine.size(); ++i) {
      if (!theirs.contains(mine.key(i))) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  JsonDocument::Refusal refusal = JsonDocument::Refusal::NotJson;
  const auto mine = JsonDocument::parse(text, &refusal);
  if (!mine && (refusal == JsonDocument::Refusal::TooDeep || refusal == JsonDocument::Refusal::TooManyValues)) return 0;
  const bool theirs = json::accept(text);
  if (mine.has_value() != theirs)
    broken(theirs ? "refused what nlohmann-json accepts" : "accepted what nlohmann-json refuses");
  if (mine && !same(mine->root(), json::parse(text))) broken("a value differs from nlohmann-json's");
  // Visiting a depth reads the same texts as JSON.
  const auto visited = JsonDocument::parseVisiting(text, 2, [](auto, auto, auto, auto, auto) {});
  if (visited.has_value() != mine.has_value()) broken("visiting changes what is JSON");
  return 0;
}
