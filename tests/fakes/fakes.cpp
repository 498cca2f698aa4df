#include "tests/fakes/fakes.h"

#include "platform/clip.h"

namespace rs::test {

std::shared_ptr<const Movie> FakeMovieReader::read(const std::string& relativeName, const ClassRegistry& registry) {
  ++reads;
  auto found = files.find(relativeName);
  if (found == files.end()) throw MovieError(relativeName + ": cannot be read");
  return Movie::parse(found->second, relativeName, RS_TEST_FIXTURES, &registry);
}

TestPlatform::TestPlatform() : stage(std::make_unique<Stage>(platform())) {}
TestPlatform::~TestPlatform() { stage.reset(); }

Platform TestPlatform::platform() { return Platform{sound, ads, browser, log, movies, diagnostics, classes, events}; }

std::shared_ptr<const Movie> TestPlatform::parse(const std::string& json) const {
  return Movie::parse(json, "fixture.json", RS_TEST_FIXTURES, &classes);
}

std::shared_ptr<Clip> TestPlatform::make(const std::shared_ptr<const Movie>& movie, const std::string& symbol) const {
  auto clip = classes.create(symbol);
  clip->attachTimeline(movie, movie->find(symbol), &classes);
  return clip;
}

std::shared_ptr<Clip> TestPlatform::show(const std::string& json) {
  auto movie = parse(json);
  auto root = make(movie, movie->header().main);
  stage->setRoot(root);
  return root;
}

std::string clipSymbol(int frames, const std::string& placements, const std::string& sounds) {
  std::string out = R"({"kind":"clip","frames":)" + std::to_string(frames);
  if (!placements.empty()) out += R"(,"placements":[)" + placements + "]";
  if (!sounds.empty()) out += R"(,"sounds":[)" + sounds + "]";
  return out + "}";
}

std::string placement(const std::string& name, const std::string& symbol, int first, int last, int depth, double x,
                      double y) {
  return R"({"name":")" + name + R"(","symbol":")" + symbol + R"(","first":)" + std::to_string(first) + R"(,"last":)" +
         std::to_string(last) + R"(,"depth":)" + std::to_string(depth) + R"(,"x":)" + std::to_string(x) + R"(,"y":)" +
         std::to_string(y) + "}";
}

std::string movieJson(const std::string& main, const std::string& symbols, int width, int height) {
  return R"({"format":"rhythmsteps-movie","version":1,"frameRate":24,"stage":{"width":)" + std::to_string(width) +
         R"(,"height":)" + std::to_string(height) + R"(},"main":")" + main + R"(","symbols":{)" + symbols + "}}";
}

}  // namespace rs::test
