#include "tools/content/timeline.h"

namespace rs::content {

using nlohmann::json;

Timeline& Timeline::place(const std::string& name, const std::string& symbol, int first, int last, int depth,
                          double x, double y) {
  json p{{"symbol", symbol}, {"first", first}, {"last", last}, {"depth", depth}};
  if (!name.empty()) p["name"] = name;
  if (x != 0) p["x"] = x;
  if (y != 0) p["y"] = y;
  placements_.push_back(std::move(p));
  return *this;
}

Timeline& Timeline::sound(int frame, const std::string& symbol) {
  sounds_.push_back(json{{"frame", frame}, {"sound", symbol}});
  return *this;
}

json Timeline::symbol() const {
  json s{{"kind", "clip"}, {"frames", frames_}, {"placements", placements_}};
  if (!sounds_.empty()) s["sounds"] = sounds_;
  return s;
}

}  // namespace rs::content
