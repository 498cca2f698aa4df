#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace rs {

// Reads a script one line at a time, holding at most kMaxLineBytes of a
// line: a longer line is reported as such and the rest of it skipped, so
// that no input, however long its lines, fills the memory.
class ScriptLineReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;

  explicit ScriptLineReader(std::istream& in) : in_(in) {}
  // The next line, without its newline; false at the end of input.
  // `tooLong` tells that the line went beyond the limit and `line` holds
  // only its beginning.
  bool next(std::string& line, bool& tooLong);
  // The number of the line last read, from 1.
  long lineNumber() const { return lineNumber_; }
  // What a line that went beyond the limit is told with.
  std::string tooLongProblem() const;

 private:
  std::istream& in_;
  long lineNumber_ = 0;
};

}  // namespace rs
