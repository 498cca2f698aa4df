// The movie loader: parse, build symbols, validate; a movie that loads is
// then shown on a stage and driven for a few ticks and presses. Only a
// refused file (MovieError) is an expected outcome.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/support/asset_folder.h"
#include "fuzz/support/fuzz_classes.h"
#include "fuzz/support/movie_rehearsal.h"
#include "platform/movie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto& folder = rs::fuzz::sharedAssetFolder().path();
  const auto& classes = rs::fuzz::fuzzClassRegistry();
  std::shared_ptr<const rs::Movie> movie;
  try {
    movie = rs::Movie::parse(input, "fuzz.json", folder, &classes);
  } catch (const rs::MovieError& error) {
    // RS_FUZZ_VERBOSE=1 prints why each input was refused (for checking seeds).
    static const bool verbose = std::getenv("RS_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "refused: %s\n", error.what());
    return 0;
  }
  rs::fuzz::MovieRehearsal rehearsal(input, folder, classes);
  rehearsal.run(movie);
  return 0;
}
