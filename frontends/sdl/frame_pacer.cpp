/*
 * Turns a frame rate, held between 1 and 240, into a period in whole microseconds and keeps the
 * time of the next tick.
 */
#include "frontends/sdl/frame_pacer.h"

#include <algorithm>

namespace rs {

namespace {

std::uint64_t periodFor(double frameRate) {
  double rate = std::clamp(frameRate, 1.0, 240.0);
  return static_cast<std::uint64_t>(1'000'000.0 / rate + 0.5);
}

}  // namespace

FramePacer::FramePacer(double frameRate, std::uint64_t nowMicros)
    : period_(periodFor(frameRate)), nextTick_(nowMicros + period_) {}

std::uint32_t FramePacer::waitMillis(std::uint64_t nowMicros) const {
  if (due(nowMicros)) return 0;
  return static_cast<std::uint32_t>((nextTick_ - nowMicros + 999) / 1000);
}

void FramePacer::ticked(std::uint64_t nowMicros) {
  // Counting from the time the tick was due, not from now, keeps small delays from adding up.
  nextTick_ += period_;
  if (nextTick_ + period_ < nowMicros) nextTick_ = nowMicros + period_;
}

}  // namespace rs
