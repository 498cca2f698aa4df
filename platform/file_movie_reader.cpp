#include "platform/file_movie_reader.h"

#include "platform/asset_path.h"
#include "platform/movie.h"

namespace rs {

std::shared_ptr<const Movie> FileMovieReader::read(const std::string& relativeName, const ClassRegistry& registry) {
  auto file = resolveAssetPath(folder_, relativeName);
  if (!file && isSafeAssetPath(relativeName)) throw MovieError(whyAssetPathHasNoPlace(folder_, relativeName));
  if (!file) throw MovieError(relativeName + ": not a movie name inside the app's folder");
  return Movie::load(*file, &registry);
}

}  // namespace rs
