#include "platform/file_movie_reader.h"

#include "platform/asset_path.h"
#include "platform/movie.h"

namespace rs {

std::shared_ptr<const Movie> FileMovieReader::read(const std::string& relativeName, const ClassRegistry& registry) {
  if (!isSafeAssetPath(relativeName)) throw MovieError(relativeName + ": not a movie name inside the app's folder");
  AssetPlace placed = placeAssetPath(folder_, relativeName);
  if (!placed.place) throw MovieError(placed.why);
  return Movie::load(*placed.place, &registry);
}

}  // namespace rs
