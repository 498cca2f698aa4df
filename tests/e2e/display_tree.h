#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::e2e {

// The display tree as the driver's `state` command reports it, with the
// look-ups the end-to-end tests need. Nodes are the JSON objects of the
// report; searches go in drawing order, parents before their children.
// Copies share one report, so a copy is cheap and its nodes stay valid.
class DisplayTree {
 public:
  using Json = nlohmann::json;

  explicit DisplayTree(Json root);

  const Json& root() const { return *root_; }

  // The first node named `name` (or of class `className`) in the subtree of
  // `from` (the whole tree by default), or null.
  const Json* byName(std::string_view name, const Json* from = nullptr) const;
  const Json* byClass(std::string_view className, const Json* from = nullptr) const;
  // The first node below `from` whose name starts with `prefix`, or null.
  const Json* byNamePrefix(std::string_view prefix, const Json& from) const;

  static int frame(const Json& clip);
  static bool playing(const Json& clip);
  // A lesson's score; empty while it is not a number.
  static std::optional<double> score(const Json& lesson);
  static std::string text(const Json& textField);
  // The shown texts of every text field in the subtree of `from`, in drawing order.
  static std::vector<std::string> texts(const Json& from);

 private:
  template <typename Match>
  static const Json* findFirst(const Json& node, Match match);

  std::shared_ptr<const Json> root_;
};

}  // namespace rs::e2e
