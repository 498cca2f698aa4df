#pragma once

#include <cstdint>

namespace rs {

// Keeps ticks at the movie's frame rate. Times are microseconds on any
// steady clock. After a long stall the schedule restarts from now instead of
// running the missed ticks in a burst.
class FramePacer {
 public:
  FramePacer(double frameRate, std::uint64_t nowMicros);

  bool due(std::uint64_t nowMicros) const { return nowMicros >= nextTick_; }
  // Milliseconds to wait for events before the next tick, rounded up so the
  // wait never ends just short of it.
  std::uint32_t waitMillis(std::uint64_t nowMicros) const;
  void ticked(std::uint64_t nowMicros);
  // Starts the schedule again from now: the next tick is one period away.
  void restart(std::uint64_t nowMicros) { nextTick_ = nowMicros + period_; }

 private:
  std::uint64_t period_;
  std::uint64_t nextTick_;
};

}  // namespace rs
