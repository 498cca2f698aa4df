#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::e2e {

// The display tree as the driver's `state` command reports it, with the
// look-ups the end-to-end tests need. Nodes are the JSON objects of the
// report; searches go in drawing order, parents before their children.
class DisplayTree {
 public:
  using Json = nlohmann::json;

  explicit DisplayTree(Json root);

  const Json& root() const { return root_; }

  // The first node named `name` (or of class `className`) in the subtree of
  // `from` (the whole tree by default), or null.
  const Json* byName(std::string_view name, const Json* from = nullptr) const;
  const Json* byClass(std::string_view className, const Json* from = nullptr) const;
  std::vector<const Json*> allByName(std::string_view name, const Json* from = nullptr) const;
  // The first node below `from` whose name starts with `prefix`, or null.
  const Json* byNamePrefix(std::string_view prefix, const Json& from) const;
  // The clip holding `node` (skipping plain containers like the loader), or null.
  const Json* parentClipOf(const Json& node) const;

  static int frame(const Json& clip);
  static bool playing(const Json& clip);
  // A lesson's score; empty while it is not a number.
  static std::optional<double> score(const Json& lesson);
  static std::string text(const Json& textField);
  // Names of the direct children that carry one.
  static std::vector<std::string> childNames(const Json& node);

 private:
  template <typename Match>
  void collect(const Json& node, Match match, std::vector<const Json*>& found, bool firstOnly) const;
  const Json* parentOf(const Json& node, const Json& from) const;

  Json root_;
};

}  // namespace rs::e2e
