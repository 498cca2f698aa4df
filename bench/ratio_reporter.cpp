#include "bench/ratio_reporter.h"

#include <cstdio>

namespace rs::bench {

void RatioReporter::compare(std::string measured, std::string baseline) {
  pairs_.emplace_back(std::move(measured), std::move(baseline));
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    nanosPerIteration_[run.run_name.str()] = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\nagainst the baselines (same process):\n");
  for (const auto& [measured, baseline] : pairs_) {
    auto m = nanosPerIteration_.find(measured);
    auto b = nanosPerIteration_.find(baseline);
    if (m == nanosPerIteration_.end() || b == nanosPerIteration_.end() || b->second <= 0) continue;
    std::printf("  %-28s %12.0f ns   %-28s %12.0f ns   ratio %.1f\n", measured.c_str(), m->second, baseline.c_str(),
                b->second, m->second / b->second);
  }
  std::fflush(stdout);
}

int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  for (const auto& [measured, baseline] : pairs) reporter.compare(measured, baseline);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace rs::bench
