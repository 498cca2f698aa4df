#include "tests/soak/cached_movie_reader.h"

namespace rs::soak {

std::shared_ptr<const Movie> CachedMovieReader::read(const std::string& relativeName, const ClassRegistry& registry) {
  auto found = read_.find(relativeName);
  if (found != read_.end()) return found->second;
  auto movie = files_.read(relativeName, registry);
  read_.emplace(relativeName, movie);
  return movie;
}

}  // namespace rs::soak
