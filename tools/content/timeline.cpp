#include "tools/content/timeline.h"

namespace rs::content {

using nlohmann::json;

Timeline& Timeline::place(const std::string& name, const std::string& symbol, int first, int last, int depth, double x,
                          double y) {
  json p{{"symbol", symbol}, {"first", first}, {"last", last}, {"depth", depth}};
  if (!name.empty()) p["name"] = name;
  if (x != 0) p["x"] = x;
  if (y != 0) p["y"] = y;
  placements_.push_back(std::move(p));
  return *this;
}

Timeline& Timeline::sound(int frame, const std::string& symbol, int last) {
  json entry{{"frame", frame}, {"sound", symbol}};
  if (last > 0) entry["last"] = last;
  sounds_.push_back(std::move(entry));
  return *this;
}

Timeline& Timeline::placeOnRoad(const std::string& language, const std::string& name, const std::string& symbol,
                                int first, int last, int depth, double x, double y) {
  place(name, symbol, first, last, depth, x, y);
  placements_.back()["language"] = language;
  return *this;
}

json Timeline::symbol() const {
  json s{{"kind", "clip"}, {"frames", frames_}, {"placements", placements_}};
  if (!sounds_.empty()) s["sounds"] = sounds_;
  return s;
}

}  // namespace rs::content
