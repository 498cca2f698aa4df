#include "frontends/headless/display_tree_state.h"

#include "frontends/headless/json_state_report.h"
#include "platform/clip.h"
#include "platform/display_object.h"

namespace rs {

nlohmann::json describeDisplayTree(const DisplayObject& node) {
  nlohmann::json out = nlohmann::json::object();
  out["name"] = node.name();
  out["class"] = node.className();
  if (node.kind() == DisplayKind::Clip) {
    const auto& clip = static_cast<const Clip&>(node);
    out["frame"] = clip.currentFrame();
    out["playing"] = clip.isPlaying();
  }
  JsonStateReport report(out);
  node.reportState(report);
  nlohmann::json children = nlohmann::json::array();
  for (const auto& child : node.children()) children.push_back(describeDisplayTree(*child));
  out["children"] = std::move(children);
  return out;
}

}  // namespace rs
