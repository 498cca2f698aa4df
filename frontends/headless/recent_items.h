#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace rs {

// What the headless driver keeps until a command asks for it (log lines, ad
// calls, opened addresses): at most kKept, the newest, so that a script that
// never asks runs in bounded memory; the older ones are counted as dropped.
template <typename Item>
class RecentItems {
 public:
  static constexpr std::size_t kKept = 10000;

  struct Taken {
    std::vector<Item> items;  // oldest first
    std::size_t dropped = 0;  // how many older ones went before they were asked for
  };

  void add(Item item) {
    if (items_.size() == kKept) {
      items_.pop_front();
      ++dropped_;
    }
    items_.push_back(std::move(item));
  }

  // Everything kept since the last call, and how many were dropped.
  Taken take() {
    Taken taken{{std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end())}, dropped_};
    items_.clear();
    dropped_ = 0;
    return taken;
  }

 private:
  std::deque<Item> items_;
  std::size_t dropped_ = 0;
};

}  // namespace rs
