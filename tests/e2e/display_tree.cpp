#include "display_tree.h"

namespace rs::e2e {

DisplayTree::DisplayTree(Json root) : root_(std::move(root)) {}

template <typename Match>
void DisplayTree::collect(const Json& node, Match match, std::vector<const Json*>& found,
                          bool firstOnly) const {
  if (firstOnly && !found.empty()) return;
  if (match(node)) {
    found.push_back(&node);
    if (firstOnly) return;
  }
  for (const auto& child : node.at("children")) collect(child, match, found, firstOnly);
}

const DisplayTree::Json* DisplayTree::byName(std::string_view name, const Json* from) const {
  std::vector<const Json*> found;
  collect(from ? *from : root_, [&](const Json& n) { return n.value("name", "") == name; }, found, true);
  return found.empty() ? nullptr : found.front();
}

const DisplayTree::Json* DisplayTree::byClass(std::string_view className, const Json* from) const {
  std::vector<const Json*> found;
  collect(from ? *from : root_, [&](const Json& n) { return n.value("class", "") == className; },
          found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<const DisplayTree::Json*> DisplayTree::allByName(std::string_view name,
                                                            const Json* from) const {
  std::vector<const Json*> found;
  collect(from ? *from : root_, [&](const Json& n) { return n.value("name", "") == name; }, found, false);
  return found;
}

const DisplayTree::Json* DisplayTree::byNamePrefix(std::string_view prefix, const Json& from) const {
  std::vector<const Json*> found;
  collect(from, [&](const Json& n) { return n.value("name", "").starts_with(prefix); }, found, true);
  return found.empty() ? nullptr : found.front();
}

const DisplayTree::Json* DisplayTree::parentOf(const Json& node, const Json& from) const {
  for (const auto& child : from.at("children")) {
    if (&child == &node) return &from;
    if (const Json* parent = parentOf(node, child)) return parent;
  }
  return nullptr;
}

const DisplayTree::Json* DisplayTree::parentClipOf(const Json& node) const {
  const Json* parent = parentOf(node, root_);
  while (parent && !parent->contains("frame")) parent = parentOf(*parent, root_);
  return parent;
}

int DisplayTree::frame(const Json& clip) { return clip.at("frame").get<int>(); }

bool DisplayTree::playing(const Json& clip) { return clip.at("playing").get<bool>(); }

std::optional<double> DisplayTree::score(const Json& lesson) {
  const Json& value = lesson.at("score");
  if (value.is_null()) return std::nullopt;
  return value.get<double>();
}

std::string DisplayTree::text(const Json& textField) { return textField.at("text").get<std::string>(); }

std::vector<std::string> DisplayTree::childNames(const Json& node) {
  std::vector<std::string> names;
  for (const auto& child : node.at("children")) {
    std::string name = child.value("name", "");
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace rs::e2e
