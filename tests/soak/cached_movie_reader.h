#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/movie_reader.h"

namespace rs::soak {

// Reads each movie file once and hands out the same parsed movie after
// that: a movie is immutable once built, and every load still makes new
// clips from it. Spares the monkey from parsing the content movie on every
// press of the start button.
class CachedMovieReader : public MovieReader {
 public:
  explicit CachedMovieReader(MovieReader& files) : files_(files) {}
  std::shared_ptr<const Movie> read(const std::string& relativeName, const ClassRegistry& registry) override;

 private:
  MovieReader& files_;
  std::map<std::string, std::shared_ptr<const Movie>> read_;
};

}  // namespace rs::soak
