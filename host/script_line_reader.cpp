#include "host/script_line_reader.h"

#include <istream>
#include <streambuf>

namespace rs {

bool ScriptLineReader::next(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in_.rdbuf();
  if (!buffer || !in_.good()) return false;
  bool readAny = false;
  while (true) {
    const auto c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      break;
    }
    readAny = true;
    if (c == '\n') break;
    if (line.size() < kMaxLineBytes) line += static_cast<char>(c);
    else tooLong = true;
  }
  if (!readAny) return false;
  ++lineNumber_;
  return true;
}

std::string ScriptLineReader::tooLongProblem() const {
  return "line " + std::to_string(lineNumber_) + " is longer than the " + std::to_string(kMaxLineBytes) +
         " bytes a script line may hold";
}

}  // namespace rs
