#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// A JSON text read once (JsonLexer and readJson, so what is valid JSON is
// exactly what nlohmann-json accepts) into a compact read-only tree: one
// array of nodes and one buffer of characters instead of a node, a map and a
// string allocation for every value. The values answer the questions a
// nlohmann-json document answers, with the same meaning: an object's member
// named twice is the last one given, and an integer that fits no 64 bits is
// a float.
class JsonDocument {
  struct Node;

 public:
  enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  // A view of one value; valid while its document lives.
  class Value {
   public:
    Value() = default;
    explicit operator bool() const { return node_ != nullptr; }  // false: no such value

    Type type() const;
    bool isObject() const { return type() == Type::Object; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isNumber() const { return isInteger() || type() == Type::Float; }
    bool isInteger() const { return type() == Type::Integer || type() == Type::Unsigned; }
    bool isUnsigned() const { return type() == Type::Unsigned; }

    double asDouble() const;            // a number
    std::int64_t asInteger() const;     // Integer, or Unsigned cast as nlohmann-json does
    std::uint64_t asUnsigned() const;   // Unsigned
    bool asBoolean() const;             // Boolean
    std::string_view asString() const;  // String

    // Arrays: the elements; objects: the members as given, names repeated.
    std::size_t size() const;
    Value operator[](std::size_t index) const;      // array element
    std::string_view key(std::size_t index) const;  // object member's name
    Value member(std::size_t index) const;          // object member's value

    // An object's member by name, the last given when named twice; an empty
    // Value when there is none.
    Value find(std::string_view name) const;
    bool contains(std::string_view name) const { return static_cast<bool>(find(name)); }

    // An array or object that was handed to a visitor (see parseVisiting):
    // it has no elements or members here, only its place in the text.
    bool isDeferred() const;
    std::size_t textOffset() const;  // of its opening bracket
    std::size_t textLength() const;  // up to its closing bracket, both included

   private:
    friend class JsonDocument;
    Value(const JsonDocument* document, const Node* node) : document_(document), node_(node) {}
    const Node& child(std::size_t index) const;
    const JsonDocument* document_ = nullptr;
    const Node* node_ = nullptr;
  };

  // Arrays and objects nested deeper than this are refused: the parse stops
  // there, so a text of nothing but '[' costs no more than a short one.
  static constexpr std::size_t kMaxDepth = 64;
  // The most values a text may hold, each member's name counted as one: a
  // node is 16 bytes and waits on a stack before it is placed, so this keeps
  // a document's nodes near 64 MiB whatever its text. The course holds
  // about a twelfth of it.
  static constexpr std::size_t kMaxValues = 2'000'000;

  enum class Refusal : std::uint8_t { NotJson, TooDeep, TooLarge, TooManyValues };

  // Null when the text is not valid JSON, nests deeper than kMaxDepth, holds
  // more than kMaxValues values, or a string, array or object of 2^32
  // entries or more; `refusal`, when given, says which. The parse stops at
  // the value beyond the limit.
  static std::optional<JsonDocument> parse(std::string_view text, Refusal* refusal = nullptr);
  // Reads the whole text as parse does, and hands each array or object at
  // `depth` (the outermost is at depth 1) that is a member of an object to
  // `visit` once it is complete, with the name of the member that holds its
  // parent (empty when an array does), its own member name, and its place
  // in the text. The document then keeps it deferred, so a large text is
  // read in the memory of its largest such part.
  using Visitor = std::function<void(std::string_view section, std::string_view name, Value value,
                                     std::size_t textOffset, std::size_t textLength)>;
  static std::optional<JsonDocument> parseVisiting(std::string_view text, std::size_t depth, const Visitor& visit,
                                                   Refusal* refusal = nullptr);

  Value root() const { return Value(this, &root_); }

  JsonDocument(JsonDocument&&) = default;
  JsonDocument& operator=(JsonDocument&&) = default;

 private:
  class Builder;
  JsonDocument() = default;

  static std::optional<JsonDocument> read(std::string_view text, std::size_t visitDepth, const Visitor* visit,
                                          Refusal* refusal);

  // 16 bytes. A string or container of 2^32 entries or more is refused as
  // too large (the text would be over 4 GiB).
  struct Node {
    std::uint32_t count = 0;  // string: characters; array: elements; object: members; deferred: bytes
    Type type = Type::Null;
    bool deferred = false;  // offset: into the text read
    union {
      bool boolean;
      std::int64_t integer;
      std::uint64_t unsignedInteger;
      double number;
      std::size_t offset;  // string: into chars_; array, object: into nodes_
    };
    Node() : offset(0) {}
  };

  Node root_;
  std::vector<Node> nodes_;  // an array's elements in a row; an object's members as name, value
  std::string chars_;
};

}  // namespace rs
