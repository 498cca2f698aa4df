#include "platform/json_lexer.h"

#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rs {

namespace {

enum class CharClass : std::uint8_t { Plain, Quote, Backslash, Control, High };

constexpr std::array<CharClass, 256> makeClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    classes[c] = c < 0x20 ? CharClass::Control : c >= 0x80 ? CharClass::High : CharClass::Plain;
  }
  classes['"'] = CharClass::Quote;
  classes['\\'] = CharClass::Backslash;
  return classes;
}

constexpr std::array<CharClass, 256> kClasses = makeClasses();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The magnitude of the most negative 64-bit integer.
constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// What strtod makes of a number the fast reader calls out of range: a
// value too large is infinite, one too small is zero or subnormal. The
// decimal point is the C library's, as nlohmann-json does it.
double strtodValue(std::string_view number) {
  std::string text(number);
  const char point = *std::localeconv()->decimal_point;
  for (char& c : text) {
    if (c == '.') c = point;
  }
  return std::strtod(text.c_str(), nullptr);
}

// The length of the run of plain string characters at `from`, eight bytes
// at a time: a byte stops it when it is a quote, a backslash, a control
// character or not ASCII.
std::size_t plainRun(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  std::size_t at = from;
  while (text.size() - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    const std::uint64_t quotes = word ^ (kOnes * '"');
    const std::uint64_t backslashes = word ^ (kOnes * '\\');
    // High bit set in a byte that is zero, or below 0x20, or not ASCII.
    const std::uint64_t stops =
        ((quotes - kOnes) & ~quotes) | ((backslashes - kOnes) & ~backslashes) | ((word - kOnes * 0x20) & ~word) | word;
    // A borrow carries only upwards, so the lowest marked byte is a true stop.
    if (const std::uint64_t marked = stops & kHighs) return at - from + std::countr_zero(marked) / 8;
    at += 8;
  }
  return at - from;
}

}  // namespace

JsonLexer::JsonLexer(std::string_view text) : text_(text) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

JsonLexer::Token JsonLexer::next() {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
    ++at_;
  }
  start_ = at_;
  if (at_ >= text_.size()) return Token::End;
  switch (text_[at_]) {
    case '{': ++at_; return Token::BeginObject;
    case '}': ++at_; return Token::EndObject;
    case '[': ++at_; return Token::BeginArray;
    case ']': ++at_; return Token::EndArray;
    case ':': ++at_; return Token::NameSeparator;
    case ',': ++at_; return Token::ValueSeparator;
    case '\0': return Token::End;  // as nlohmann-json reads a text: it ends at a zero byte
    case '"': return scanString();
    case 't': return literal("true", Token::True);
    case 'f': return literal("false", Token::False);
    case 'n': return literal("null", Token::Null);
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': return scanNumber();
    default: return Token::Error;
  }
}

JsonLexer::Token JsonLexer::literal(std::string_view word, Token token) {
  if (text_.substr(at_, word.size()) != word) return Token::Error;
  at_ += word.size();
  return token;
}

JsonLexer::Token JsonLexer::scanString() {
  const std::size_t begin = ++at_;
  at_ += plainRun(text_, at_);
  const char* const data = text_.data();
  while (at_ < text_.size() && kClasses[static_cast<unsigned char>(data[at_])] == CharClass::Plain) ++at_;
  while (at_ < text_.size()) {
    switch (kClasses[static_cast<unsigned char>(text_[at_])]) {
      case CharClass::Plain: ++at_; break;
      case CharClass::Quote:
        string_ = text_.substr(begin, at_ - begin);
        ++at_;
        return Token::String;
      case CharClass::Backslash: return scanEscapedString(begin);
      case CharClass::Control: return Token::Error;
      case CharClass::High:
        if (!utf8Sequence()) return Token::Error;
        break;
    }
  }
  return Token::Error;
}

// The rest of a string that holds an escape, copied with its escapes
// replaced; `begin` is where its characters start.
JsonLexer::Token JsonLexer::scanEscapedString(std::size_t begin) {
  scratch_.assign(text_.substr(begin, at_ - begin));
  while (at_ < text_.size()) {
    const std::size_t run = at_;
    switch (kClasses[static_cast<unsigned char>(text_[at_])]) {
      case CharClass::Plain: ++at_; break;
      case CharClass::Quote:
        string_ = scratch_;
        ++at_;
        return Token::String;
      case CharClass::Backslash:
        ++at_;
        if (!escape()) return Token::Error;
        continue;
      case CharClass::Control: return Token::Error;
      case CharClass::High:
        if (!utf8Sequence()) return Token::Error;
        break;
    }
    scratch_.append(text_.substr(run, at_ - run));
  }
  return Token::Error;
}

// One escape after its backslash, appended to the scratch string.
bool JsonLexer::escape() {
  if (at_ >= text_.size()) return false;
  const char c = text_[at_++];
  switch (c) {
    case '"': scratch_ += '"'; return true;
    case '\\': scratch_ += '\\'; return true;
    case '/': scratch_ += '/'; return true;
    case 'b': scratch_ += '\b'; return true;
    case 'f': scratch_ += '\f'; return true;
    case 'n': scratch_ += '\n'; return true;
    case 'r': scratch_ += '\r'; return true;
    case 't': scratch_ += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  const int first = hexQuad();
  if (first < 0) return false;
  std::uint32_t codepoint = static_cast<std::uint32_t>(first);
  if (first >= 0xD800 && first <= 0xDBFF) {
    if (text_.substr(at_, 2) != "\\u") return false;
    at_ += 2;
    const int second = hexQuad();
    if (second < 0xDC00 || second > 0xDFFF) return false;
    codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + static_cast<std::uint32_t>(second - 0xDC00);
  } else if (first >= 0xDC00 && first <= 0xDFFF) {
    return false;
  }
  appendUtf8(scratch_, codepoint);
  return true;
}

int JsonLexer::hexQuad() {
  if (text_.size() - at_ < 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = hexDigit(text_[at_++]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// A well-formed UTF-8 sequence of two to four bytes at the current place
// (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF).
bool JsonLexer::utf8Sequence() {
  const auto lead = static_cast<unsigned char>(text_[at_]);
  int continuations = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  if (text_.size() - at_ <= static_cast<std::size_t>(continuations)) return false;
  for (int i = 1; i <= continuations; ++i) {
    const auto byte = static_cast<unsigned char>(text_[at_ + i]);
    if (byte < low || byte > high) return false;
    low = 0x80;
    high = 0xBF;
  }
  at_ += static_cast<std::size_t>(continuations) + 1;
  return true;
}

JsonLexer::Token JsonLexer::scanNumber() {
  const std::size_t begin = at_;
  const bool negative = text_[at_] == '-';
  if (negative) ++at_;
  auto digitHere = [this] { return at_ < text_.size() && isDigit(text_[at_]); };
  if (!digitHere()) return Token::Error;
  // The whole part, read as it is passed over: most numbers end with it.
  std::uint64_t whole = 0;
  const std::size_t wholeBegin = at_;
  if (text_[at_] == '0') {
    ++at_;
  } else {
    while (digitHere()) whole = whole * 10 + static_cast<unsigned>(text_[at_++] - '0');
  }
  const bool nothingAfter = at_ >= text_.size() || (text_[at_] != '.' && text_[at_] != 'e' && text_[at_] != 'E');
  if (nothingAfter && at_ - wholeBegin <= 19) {  // 19 digits always fit 64 bits
    if (!negative) {
      unsigned_ = whole;
      return Token::Unsigned;
    }
    if (whole < kMostNegative) {
      integer_ = -static_cast<std::int64_t>(whole);
      return Token::Integer;
    }
  }
  bool integral = true;
  if (at_ < text_.size() && text_[at_] == '.') {
    integral = false;
    ++at_;
    if (!digitHere()) return Token::Error;
    while (digitHere()) ++at_;
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    integral = false;
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    if (!digitHere()) return Token::Error;
    while (digitHere()) ++at_;
  }
  return numberValue(begin, negative, integral);
}

// A whole number is unsigned, or negative and an integer, when it fits 64
// bits; anything else is a float, refused when it is too large for one.
JsonLexer::Token JsonLexer::numberValue(std::size_t begin, bool negative, bool integral) {
  const std::string_view number = text_.substr(begin, at_ - begin);
  if (integral) {
    std::uint64_t magnitude = 0;
    const char* digits = number.data() + (negative ? 1 : 0);
    const char* digitsEnd = number.data() + number.size();
    std::errc error{};
    if (digitsEnd - digits <= 19) {  // always fits: no check needed
      for (const char* d = digits; d < digitsEnd; ++d) magnitude = magnitude * 10 + static_cast<unsigned>(*d - '0');
    } else {
      error = std::from_chars(digits, digitsEnd, magnitude).ec;
    }
    if (error == std::errc() && !negative) {
      unsigned_ = magnitude;
      return Token::Unsigned;
    }
    if (error == std::errc() && magnitude <= kMostNegative) {
      integer_ = magnitude == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
      return Token::Integer;
    }
  }
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), float_);
  if (error == std::errc::result_out_of_range) float_ = strtodValue(number);
  if (!std::isfinite(float_)) return Token::Error;
  return Token::Float;
}

}  // namespace rs
