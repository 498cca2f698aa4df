// rs_contentc: compiles content/ into the app's two movies.
#include <chrono>
#include <cstdio>
#include <exception>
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

}  // namespace

int main(int argc, char** argv) {
  rs::content::CompileOptions options;
  options.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--content") options.content = argv[++i];
    else if (arg == "--out") options.out = argv[++i];
    else if (arg == "--jobs") options.workers = std::max(1, std::atoi(argv[++i]));
    else return usage();
  }
  if (options.content.empty() || options.out.empty()) return usage();
  auto started = std::chrono::steady_clock::now();
  try {
    rs::content::CompileReport report = rs::content::ContentCompiler(options).run();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("rs_contentc: %d symbols, %d files (%d rendered now) in %.1f s\n", report.symbols, report.files,
                report.rendered, seconds);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rs_contentc: %s\n", error.what());
    return 1;
  }
}
