#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rs::content {

// The timeline of one clip symbol being laid out: placements and frame
// sounds in the movie format.
class Timeline {
 public:
  explicit Timeline(int frames) : frames_(frames) {}

  // Places `symbol` over first..last on `depth`; `name` may be empty.
  Timeline& place(const std::string& name, const std::string& symbol, int first, int last, int depth, double x = 0,
                  double y = 0);
  // A frame sound; with `last`, it stops when the playhead leaves frame..last.
  Timeline& sound(int frame, const std::string& symbol, int last = 0);
  // Places as place() does, on the road of `language`.
  Timeline& placeOnRoad(const std::string& language, const std::string& name, const std::string& symbol, int first,
                        int last, int depth, double x = 0, double y = 0);
  int frames() const { return frames_; }
  nlohmann::json symbol() const;

 private:
  int frames_;
  nlohmann::json placements_ = nlohmann::json::array();
  nlohmann::json sounds_ = nlohmann::json::array();
};

}  // namespace rs::content
