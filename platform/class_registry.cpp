#include "platform/class_registry.h"

#include "platform/clip.h"

namespace rs {

void ClassRegistry::add(std::string className, Factory factory) {
  factories_[std::move(className)] = std::move(factory);
}

bool ClassRegistry::has(std::string_view className) const { return factories_.find(className) != factories_.end(); }

std::shared_ptr<Clip> ClassRegistry::create(std::string_view className) const {
  auto found = factories_.find(className);
  if (found == factories_.end()) return std::make_shared<Clip>();
  auto clip = found->second();
  return clip ? clip : std::make_shared<Clip>();
}

}  // namespace rs
