#include "display_tree.h"

namespace rs::e2e {

DisplayTree::DisplayTree(Json root) : root_(std::make_shared<const Json>(std::move(root))) {}

template <typename Match>
const DisplayTree::Json* DisplayTree::findFirst(const Json& node, Match match) {
  if (match(node)) return &node;
  for (const auto& child : node.at("children")) {
    if (const Json* found = findFirst(child, match)) return found;
  }
  return nullptr;
}

const DisplayTree::Json* DisplayTree::byName(std::string_view name, const Json* from) const {
  return findFirst(from ? *from : *root_, [&](const Json& n) { return n.value("name", "") == name; });
}

const DisplayTree::Json* DisplayTree::byClass(std::string_view className, const Json* from) const {
  return findFirst(from ? *from : *root_, [&](const Json& n) { return n.value("class", "") == className; });
}

const DisplayTree::Json* DisplayTree::byNamePrefix(std::string_view prefix, const Json& from) const {
  return findFirst(from, [&](const Json& n) { return n.value("name", "").starts_with(prefix); });
}

int DisplayTree::frame(const Json& clip) { return clip.at("frame").get<int>(); }

bool DisplayTree::playing(const Json& clip) { return clip.at("playing").get<bool>(); }

std::optional<double> DisplayTree::score(const Json& lesson) {
  const Json& value = lesson.at("score");
  if (value.is_null()) return std::nullopt;
  return value.get<double>();
}

std::string DisplayTree::text(const Json& textField) { return textField.at("text").get<std::string>(); }

std::vector<std::string> DisplayTree::texts(const Json& from) {
  std::vector<std::string> found;
  if (from.contains("text")) found.push_back(text(from));
  for (const Json& child : from.value("children", Json::array())) {
    std::vector<std::string> below = texts(child);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

}  // namespace rs::e2e
