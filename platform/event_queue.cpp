#include "platform/event_queue.h"

#include <algorithm>

#include "platform/interrupted.h"

namespace rs {

void EventQueue::post(Event event) { ready_.push_back(std::move(event)); }

void EventQueue::postAfterTicks(int ticks, Event event) {
  if (ticks <= 0) {
    post(std::move(event));
    return;
  }
  delayed_.push_back({ticks_ + static_cast<std::uint64_t>(ticks), order_++, std::move(event)});
}

void EventQueue::onTick() {
  ++ticks_;
  std::vector<Delayed> due;
  auto split =
      std::stable_partition(delayed_.begin(), delayed_.end(), [this](const Delayed& d) { return d.dueTick > ticks_; });
  std::move(split, delayed_.end(), std::back_inserter(due));
  delayed_.erase(split, delayed_.end());
  std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.dueTick != b.dueTick ? a.dueTick < b.dueTick : a.order < b.order;
  });
  for (auto& d : due) ready_.push_back(std::move(d.event));
}

int EventQueue::deliverReady() {
  if (delivering_) return 0;  // an event's own handler never delivers the next one
  delivering_ = true;
  int delivered = 0;
  while (!ready_.empty()) {
    Event event = std::move(ready_.front());
    ready_.pop_front();
    runGuarded(event, [this](const char* error) {
      if (errorSink_) errorSink_(std::string("event handler ended by an error: ") + error);
    });
    ++delivered;
  }
  delivering_ = false;
  return delivered;
}

}  // namespace rs
