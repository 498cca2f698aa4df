// What a cache keeps of what is no longer used: within its byte budget, the
// longest unused going first, never what is in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/byte_budget_cache.h"

namespace rs {
namespace {

std::vector<std::string> released;

struct Item {
  std::string name;
  bool inUse = false;
  bool pinned = false;  // may not be freed, like a sound still sounding
};

struct NoteRelease {
  void operator()(Item& item) const { released.push_back(item.name); }
};

using Cache = ByteBudgetCache<std::string, Item, NoteRelease>;

struct Entry {
  std::string name;
  std::size_t bytes;
  std::uint64_t lastUsed;
  bool inUse = false;
  bool pinned = false;
};

struct Case {
  const char* what;
  std::size_t budget;
  bool keepNewest;
  std::vector<Entry> entries;
  std::vector<std::string> freed;  // in the order they go
};

TEST(ByteBudgetCache, KeepsTheUnusedWithinTheBudgetFreeingTheLongestUnusedFirstAndNeverWhatIsInUse) {
  const std::vector<Case> cases = {
      {"within the budget: nothing goes", 10, false, {{"a", 4, 1}, {"b", 6, 2}}, {}},
      {"one byte over: the longest unused goes first", 10, false, {{"b", 6, 2}, {"a", 5, 1}}, {"a"}},
      {"as many go as it takes, oldest first", 4, false, {{"c", 3, 3}, {"a", 3, 1}, {"b", 3, 2}}, {"a", "b"}},
      {"what is in use never goes nor counts", 5, false,
       {{"a", 100, 1, true}, {"b", 4, 2}, {"c", 4, 3}}, {"b"}},
      {"a pinned one stays, its bytes counted", 5, false,
       {{"a", 4, 1, false, true}, {"b", 4, 2}, {"c", 4, 3}}, {"b", "c"}},
      {"the newest unused stays whatever its size", 5, true, {{"a", 4, 1}, {"b", 50, 2}}, {"a"}},
      {"without it the newest goes too", 5, false, {{"a", 4, 1}, {"b", 50, 2}}, {"a", "b"}},
      {"a budget of 0 keeps nothing unused, empty ones too", 0, false,
       {{"a", 0, 1}, {"b", 7, 2}, {"c", 3, 3, true}}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    released.clear();
    {
      Cache cache;
      std::size_t total = 0;
      for (const Entry& e : c.entries) {
        cache.add(e.name, Item{e.name, e.inUse, e.pinned}, e.bytes, e.lastUsed);
        total += e.bytes;
      }
      EXPECT_EQ(cache.bytes(), total);
      cache.keepUnusedWithin(
          c.budget, [](const Cache::Slot& slot) { return !slot.value.inUse; },
          [](const Cache::Slot& slot) { return !slot.value.pinned; }, c.keepNewest);
      EXPECT_EQ(released, c.freed);
      EXPECT_EQ(cache.size(), c.entries.size() - c.freed.size());
      for (const auto& name : c.freed) EXPECT_EQ(cache.find(name), nullptr) << name;
      std::size_t kept = total;
      for (const auto& name : c.freed) {
        for (const Entry& e : c.entries) {
          if (e.name == name) kept -= e.bytes;
        }
      }
      EXPECT_EQ(cache.bytes(), kept);
      released.clear();
    }
    EXPECT_EQ(released.size(), c.entries.size() - c.freed.size()) << "the rest go with the cache";
  }
}

TEST(ByteBudgetCache, ErasingAndResizingKeepTheCountOfBytes) {
  released.clear();
  Cache cache;
  Cache::Slot& grown = cache.add("a", Item{"a"}, 0, 1);
  cache.add("b", Item{"b"}, 5, 2);
  cache.setBytes(grown, 7);
  EXPECT_EQ(cache.bytes(), 12u);
  EXPECT_EQ(cache.find("a")->bytes, 7u);
  cache.erase("b");
  cache.erase("no such key");
  EXPECT_EQ(released, std::vector<std::string>{"b"});
  EXPECT_EQ(cache.bytes(), 7u);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace rs
