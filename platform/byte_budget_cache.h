#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace rs {

// Values by key, each with the bytes it takes and when it was last used
// (any clock where later is larger). What its owner counts as unused is
// kept within a byte budget: beyond it the longest unused are freed first,
// each with `Release`, and what is in use is never freed. A class template,
// so it lives in this header alone.
template <typename Key, typename Value, typename Release>
class ByteBudgetCache {
 public:
  struct Slot {
    Value value;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };

  ByteBudgetCache() = default;
  ~ByteBudgetCache() {
    for (auto& [key, slot] : slots_) Release{}(slot.value);
  }
  ByteBudgetCache(const ByteBudgetCache&) = delete;
  ByteBudgetCache& operator=(const ByteBudgetCache&) = delete;

  // Null when the key is not kept.
  Slot* find(const Key& key) {
    auto known = slots_.find(key);
    return known == slots_.end() ? nullptr : &known->second;
  }
  // For a key not kept yet.
  Slot& add(const Key& key, Value value, std::size_t bytes, std::uint64_t lastUsed) {
    bytes_ += bytes;
    return slots_.emplace(key, Slot{std::move(value), bytes, lastUsed}).first->second;
  }
  void setBytes(Slot& slot, std::size_t bytes) {
    bytes_ = bytes_ - slot.bytes + bytes;
    slot.bytes = bytes;
  }
  void erase(const Key& key) {
    auto known = slots_.find(key);
    if (known == slots_.end()) return;
    release(known);
  }

  // Frees the longest unused slots until the unused take at most `budget`
  // bytes; a budget of 0 keeps none. `unused(slot)` says which are unused;
  // one that `mayFree(slot)` refuses stays, its bytes counted. With
  // `keepNewest`, the last used of the unused stays whatever its size.
  template <typename Unused, typename MayFree>
  void keepUnusedWithin(std::size_t budget, Unused unused, MayFree mayFree, bool keepNewest = false) {
    std::vector<typename Slots::iterator> candidates;
    std::size_t unusedBytes = 0;
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (!unused(it->second)) continue;
      candidates.push_back(it);
      unusedBytes += it->second.bytes;
    }
    if (budget > 0 && unusedBytes <= budget) return;
    std::sort(candidates.begin(), candidates.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    if (keepNewest && !candidates.empty()) candidates.pop_back();
    for (auto it : candidates) {
      if (budget > 0 && unusedBytes <= budget) break;
      if (!mayFree(it->second)) continue;
      unusedBytes -= it->second.bytes;
      release(it);
    }
  }

  std::size_t size() const { return slots_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  using Slots = std::map<Key, Slot>;
  void release(typename Slots::iterator known) {
    bytes_ -= known->second.bytes;
    Release{}(known->second.value);
    slots_.erase(known);
  }

  Slots slots_;
  std::size_t bytes_ = 0;
};

}  // namespace rs
