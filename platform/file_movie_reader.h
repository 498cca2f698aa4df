#pragma once

#include <filesystem>

#include "platform/movie_reader.h"

namespace rs {

// Reads movie files from the app's own folder; refuses names that would
// lead outside it.
class FileMovieReader : public MovieReader {
 public:
  explicit FileMovieReader(std::filesystem::path appFolder) : folder_(std::move(appFolder)) {}
  std::shared_ptr<const Movie> read(const std::string& relativeName, const ClassRegistry& registry) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace rs
