#include "fuzz/support/input_movie_reader.h"

#include "platform/movie.h"

namespace rs::fuzz {

std::shared_ptr<const Movie> InputMovieReader::read(const std::string& relativeName, const ClassRegistry& registry) {
  if (++reads_ > kMaxReads) throw MovieError(relativeName + ": cannot be read");
  return Movie::parse(text_, relativeName, folder_, &registry);
}

}  // namespace rs::fuzz
