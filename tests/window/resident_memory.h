#pragma once

namespace rs::test {

// This process's resident memory, from /proc/self/status, in MiB.
struct ResidentMemory {
  double now = 0;   // VmRSS
  double peak = 0;  // VmHWM: the highest since start or since resetPeak()

  static ResidentMemory read();
  // Starts the peak afresh from the present figure; false where the system
  // does not allow it.
  static bool resetPeak();
};

}  // namespace rs::test
