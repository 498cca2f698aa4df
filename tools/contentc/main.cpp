// rs_contentc: compiles content/ into the app's two movies.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <regex>
#include <string>
#include <thread>

#include "platform/movie.h"
#include "tools/content/content_compiler.h"
#include "tools/content/content_error.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: rs_contentc --content DIR --out DIR [--jobs N]\n");
  return 2;
}

int positive(const char* text) {
  if (!text) return 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return (end != text && *end == '\0' && value > 0 && value < 1000) ? static_cast<int>(value) : 0;
}

// Without --jobs, the job count of the build that runs the compiler: make's
// -jN (in MAKEFLAGS, as `make -jN` and `cmake --build -j N` pass it on), then
// CMAKE_BUILD_PARALLEL_LEVEL, then the machine's cores.
int buildJobCount() {
  if (const char* flags = std::getenv("MAKEFLAGS")) {
    static const std::regex jobs(R"((?:^|\s)-[A-Za-z]*j\s*([0-9]+)|--jobs=([0-9]+))");
    std::cmatch match;
    if (std::regex_search(flags, match, jobs)) {
      if (int n = positive(match[match[1].matched ? 1 : 2].str().c_str())) return n;
    }
  }
  if (int n = positive(std::getenv("CMAKE_BUILD_PARALLEL_LEVEL"))) return n;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int main(int argc, char** argv) {
  rs::content::CompileOptions options;
  options.workers = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--content") options.content = argv[++i];
    else if (arg == "--out") options.out = argv[++i];
    else if (arg == "--jobs") {
      options.workers = positive(argv[++i]);
      if (options.workers == 0) return usage();
    } else return usage();
  }
  if (options.content.empty() || options.out.empty()) return usage();
  if (options.workers == 0) options.workers = buildJobCount();
  auto started = std::chrono::steady_clock::now();
  try {
    rs::content::CompileReport report = rs::content::ContentCompiler(options).run();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("rs_contentc: %d symbols, %d files (%d rendered now, up to %d workers) in %.1f s\n", report.symbols,
                report.files, report.rendered, options.workers, seconds);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rs_contentc: %s\n", error.what());
    return 1;
  }
}
