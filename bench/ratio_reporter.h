#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace rs::bench {

// The console report, followed by each measured benchmark's time as a
// multiple of its baseline run in the same process.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // `measured` and `baseline` are benchmark names as reported.
  void compare(std::string measured, std::string baseline);
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, double> nanosPerIteration_;
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// Runs the registered benchmarks with a RatioReporter set up by `pairs`.
int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace rs::bench
