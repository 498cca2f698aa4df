#include "tests/window/resident_memory.h"

#include <fstream>
#include <string>

namespace rs::test {

ResidentMemory ResidentMemory::read() {
  ResidentMemory figures;
  std::ifstream status("/proc/self/status");
  std::string field;
  double kib = 0;
  while (status >> field) {
    if (field == "VmRSS:" && status >> kib) figures.now = kib / 1024;
    if (field == "VmHWM:" && status >> kib) figures.peak = kib / 1024;
  }
  return figures;
}

bool ResidentMemory::resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace rs::test
