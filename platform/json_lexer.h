#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rs {

// Splits a JSON text into tokens by the rules of nlohmann-json's lexer, so
// that what is a token, and what value a token holds, are exactly as there:
// a UTF-8 byte order mark is skipped at the very start, a zero byte outside
// a string ends the text, strings must be
// well-formed UTF-8 with no control characters and no lone surrogate
// escape, and an integer that fits no 64 bits is read as a float. It reads
// a movie many times faster: plain runs of a string are passed over in one
// loop and handed on as a view of the text, copied only when they hold an
// escape.
class JsonLexer {
 public:
  enum class Token : std::uint8_t {
    BeginObject,
    EndObject,
    BeginArray,
    EndArray,
    NameSeparator,
    ValueSeparator,
    String,
    Unsigned,
    Integer,
    Float,
    True,
    False,
    Null,
    End,
    Error,
  };

  explicit JsonLexer(std::string_view text);

  Token next();

  // The last token's value: a String's characters (valid until the next
  // token), a number's value.
  std::string_view string() const { return string_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  std::int64_t integerValue() const { return integer_; }
  double floatValue() const { return float_; }
  // Where the last token began, and the offset just past it.
  std::size_t tokenStart() const { return start_; }
  std::size_t position() const { return at_; }

 private:
  Token literal(std::string_view word, Token token);
  Token scanString();
  Token scanEscapedString(std::size_t plainEnd);
  bool escape();
  int hexQuad();
  bool utf8Sequence();
  Token scanNumber();
  Token numberValue(std::size_t begin, bool negative, bool integral);

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t start_ = 0;
  std::string_view string_;
  std::string scratch_;
  std::uint64_t unsigned_ = 0;
  std::int64_t integer_ = 0;
  double float_ = 0;
};

}  // namespace rs
