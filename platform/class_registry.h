#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rs {

class Clip;

// Maps symbol class names to C++ clip classes, so that content placing an
// instance of a registered class constructs that class.
class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Clip>()>;

  void add(std::string className, Factory factory);
  template <typename T>
  void add(std::string className) {
    add(std::move(className), [] { return std::make_shared<T>(); });
  }
  bool has(std::string_view className) const;
  // A new clip of that class, or a plain Clip when the name is not registered.
  std::shared_ptr<Clip> create(std::string_view className) const;
  std::size_t size() const { return factories_.size(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rs
