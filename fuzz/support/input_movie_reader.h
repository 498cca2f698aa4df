#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/movie_reader.h"

namespace rs::fuzz {

// Serves the fuzzed input under every name, so a loader placed by the input
// loads the input again; after a few reads it refuses, as for a missing file.
class InputMovieReader : public MovieReader {
 public:
  static constexpr int kMaxReads = 4;

  InputMovieReader(std::string_view text, std::filesystem::path folder) : text_(text), folder_(std::move(folder)) {}
  std::shared_ptr<const Movie> read(const std::string& relativeName, const ClassRegistry& registry) override;

 private:
  std::string_view text_;
  std::filesystem::path folder_;
  int reads_ = 0;
};

}  // namespace rs::fuzz
