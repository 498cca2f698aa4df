#pragma once

#include <compare>

namespace rs {

// Identifies one press handler so that wiring it again is a no-op: the
// member function it calls plus the one argument it is bound with.
struct HandlerKey {
  const void* method = nullptr;
  long argument = 0;
  auto operator<=>(const HandlerKey&) const = default;
};

template <auto Method>
struct HandlerTag {
  static constexpr char id = 0;
};

template <auto Method>
HandlerKey handlerKey(long argument = 0) {
  return HandlerKey{&HandlerTag<Method>::id, argument};
}

}  // namespace rs
