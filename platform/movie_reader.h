#pragma once

#include <memory>
#include <string>

namespace rs {

class ClassRegistry;
class Movie;

// Reads a movie file by its name relative to the app's own folder. This is
// what a Loader loads through: the files on disk in the app, a table of
// movies in tests.
class MovieReader {
 public:
  virtual ~MovieReader() = default;
  // Throws MovieError when the file is missing or broken.
  virtual std::shared_ptr<const Movie> read(const std::string& relativeName, const ClassRegistry& registry) = 0;
};

}  // namespace rs
