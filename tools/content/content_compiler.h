#pragma once

#include <filesystem>
#include <string>

namespace rs::content {

struct CompileOptions {
  std::filesystem::path content;  // the content/ folder of the sources
  std::filesystem::path out;      // the movies/ folder beside the app
  int workers = 8;                // render processes
};

struct CompileReport {
  int symbols = 0;
  int files = 0;     // pictures and sounds the movies use
  int rendered = 0;  // of which this run rendered (the rest were up to date)
};

// Compiles content/ into movies/launcher.json and movies/course.json with
// their pictures and sounds, parses both with the runtime's own parser and
// class registry, and validates them against what the code expects. A movie
// is put in place only once it passed; throws ContentError otherwise.
class ContentCompiler {
 public:
  explicit ContentCompiler(CompileOptions options) : options_(std::move(options)) {}
  CompileReport run();

 private:
  CompileOptions options_;
};

}  // namespace rs::content
