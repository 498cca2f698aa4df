#pragma once

#include <string_view>
#include <vector>

#include "platform/json_lexer.h"

namespace rs {

// Reads one JSON text, handing each value to `handler` as it completes and
// each container as it opens and closes, in the order nlohmann-json's SAX
// parser calls its handler: a handler refusal stops the reading at the same
// place. The text must hold one value and nothing after it but whitespace.
// Containers nest on a list, not on the stack.
//
// The handler answers true to go on:
//   null(), boolean(b), integer(i), unsignedInteger(u), floating(d),
//   string(view), key(view): the view lives until the next call;
//   startObject(offset), startArray(offset): where its bracket stands;
//   endObject(end), endArray(end): the offset just past its bracket.
template <typename Handler>
bool readJson(std::string_view text, Handler& handler) {
  using Token = JsonLexer::Token;
  JsonLexer lexer(text);
  std::vector<char> inArray;  // one per open container: true for an array
  Token token = lexer.next();
  // Starts reading the value that begins with `token`; false on a refusal
  // or a token that begins no value.
  auto startValue = [&]() -> bool {
    switch (token) {
      case Token::BeginObject:
        if (!handler.startObject(lexer.tokenStart())) return false;
        token = lexer.next();
        if (token == Token::EndObject) return handler.endObject(lexer.position());
        if (token != Token::String || !handler.key(lexer.string())) return false;
        if (lexer.next() != Token::NameSeparator) return false;
        inArray.push_back(false);
        token = lexer.next();
        return true;
      case Token::BeginArray:
        if (!handler.startArray(lexer.tokenStart())) return false;
        token = lexer.next();
        if (token == Token::EndArray) return handler.endArray(lexer.position());
        inArray.push_back(true);
        return true;
      case Token::String: return handler.string(lexer.string());
      case Token::Unsigned: return handler.unsignedInteger(lexer.unsignedValue());
      case Token::Integer: return handler.integer(lexer.integerValue());
      case Token::Float: return handler.floating(lexer.floatValue());
      case Token::True: return handler.boolean(true);
      case Token::False: return handler.boolean(false);
      case Token::Null: return handler.null();
      default: return false;
    }
  };
  while (true) {
    const std::size_t depth = inArray.size();
    if (!startValue()) return false;
    // A container that opened and did not close at once: its first value next.
    if (inArray.size() > depth) continue;
    // A value is complete: close the containers that end after it.
    while (true) {
      if (inArray.empty()) return lexer.next() == Token::End;
      token = lexer.next();
      if (inArray.back()) {
        if (token == Token::ValueSeparator) break;
        if (token != Token::EndArray || !handler.endArray(lexer.position())) return false;
      } else {
        if (token == Token::ValueSeparator) {
          if (lexer.next() != Token::String || !handler.key(lexer.string())) return false;
          if (lexer.next() != Token::NameSeparator) return false;
          break;
        }
        if (token != Token::EndObject || !handler.endObject(lexer.position())) return false;
      }
      inArray.pop_back();
    }
    token = lexer.next();
  }
}

}  // namespace rs
