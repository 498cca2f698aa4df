#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace rs {

// Platform events (ad events, finished loads) waiting for delivery. An event
// posted from inside a call is delivered only after that call, and the
// handler that made it, have returned.
class EventQueue {
 public:
  using Event = std::function<void()>;

  void post(Event event);
  // Delivered once that many ticks have passed (0: like post).
  void postAfterTicks(int ticks, Event event);

  // Counts one tick and makes the events that are due ready.
  void onTick();
  // Delivers ready events one at a time, each run to its end, until none is
  // ready. Returns how many ran.
  int deliverReady();

  // Where an error that ends an event's handler is reported.
  void setErrorSink(std::function<void(const std::string&)> sink) { errorSink_ = std::move(sink); }

  bool hasReady() const { return !ready_.empty(); }
  bool hasDelayed() const { return !delayed_.empty(); }
  std::uint64_t ticks() const { return ticks_; }

 private:
  struct Delayed {
    std::uint64_t dueTick;
    std::uint64_t order;
    Event event;
  };
  std::deque<Event> ready_;
  std::vector<Delayed> delayed_;
  std::uint64_t ticks_ = 0;
  std::uint64_t order_ = 0;
  bool delivering_ = false;
  std::function<void(const std::string&)> errorSink_;
};

}  // namespace rs
