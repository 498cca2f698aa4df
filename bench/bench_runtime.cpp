// The runtime's two hot paths: one tick of a large display tree, and reading
// a movie the size of the app's content.
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "platform/class_registry.h"
#include "platform/clip.h"
#include "platform/event_queue.h"
#include "platform/file_movie_reader.h"
#include "frontends/headless/headless_browser.h"
#include "frontends/headless/headless_debug_log.h"
#include "frontends/headless/headless_sound_mixer.h"
#include "host/stream_diagnostics.h"
#include "platform/movie.h"
#include "sim/local_ad_network.h"
#include "platform/stage.h"

namespace {

constexpr int kClips = 1000;
constexpr int kFramesPerClip = 12;

std::string header(const std::string& main) {
  return R"({"format":"rhythmsteps-movie","version":1,"frameRate":24,"stage":{"width":480,"height":800},"main":")" +
         main + R"(","symbols":{)";
}

std::string placementJson(const std::string& name, const std::string& symbol, int first, int last, int depth, int x,
                          int y) {
  std::ostringstream out;
  out << R"({"name":")" << name << R"(","symbol":")" << symbol << R"(","first":)" << first << R"(,"last":)" << last
      << R"(,"depth":)" << depth << R"(,"x":)" << x << R"(,"y":)" << y << "}";
  return out.str();
}

// Root -> 9 groups -> 110 leaves each, with a shape on every leaf: 1,000
// playing clips in all.
std::string treeMovie() {
  constexpr int kGroups = 9;
  constexpr int kLeavesPerGroup = (kClips - 1 - kGroups) / kGroups;  // 110
  std::ostringstream json;
  json << header("Root");
  json << R"("dot":{"kind":"shape","shape":"ellipse","width":4,"height":4,"fill":"#202020"},)";
  json << R"("Leaf":{"kind":"clip","frames":)" << kFramesPerClip << R"(,"placements":[)"
       << placementJson("dot", "dot", 1, kFramesPerClip, 1, 0, 0) << "]},";
  json << R"("Group":{"kind":"clip","frames":)" << kFramesPerClip << R"(,"placements":[)";
  for (int i = 0; i < kLeavesPerGroup; ++i) {
    json << (i ? "," : "") << placementJson("leaf_" + std::to_string(i), "Leaf", 1, kFramesPerClip, i, i * 4, 0);
  }
  json << "]},";
  json << R"("Root":{"kind":"clip","frames":)" << kFramesPerClip << R"(,"placements":[)";
  for (int i = 0; i < kGroups; ++i) {
    json << (i ? "," : "") << placementJson("group_" + std::to_string(i), "Group", 1, kFramesPerClip, i, 0, i * 8);
  }
  json << "]}}}";
  return json.str();
}

int countClips(const rs::DisplayObject& node) {
  int count = node.kind() == rs::DisplayKind::Clip ? 1 : 0;
  for (const auto& child : node.children()) count += countClips(*child);
  return count;
}

// A stage on the headless services, as the driver runs it.
struct BenchStage {
  BenchStage()
      : log(quiet, std::nullopt, diagnostics),
        diagnostics(std::cerr),
        ads(events, rs::AdNetworkSettings{}),
        movies(std::filesystem::temp_directory_path()),
        stage(rs::Platform{sound, ads, browser, log, movies, diagnostics, classes, events}) {}
  std::ostringstream quiet;
  rs::HeadlessSoundMixer sound;
  rs::HeadlessBrowser browser;
  rs::HeadlessDebugLog log;
  rs::StreamDiagnostics diagnostics;
  rs::EventQueue events;
  rs::LocalAdNetwork ads;
  rs::FileMovieReader movies;
  rs::ClassRegistry classes;
  rs::Stage stage;
};

void BM_Baseline_Touch1000Counters(benchmark::State& state) {
  std::vector<int> frames(kClips, 1);
  for (auto _ : state) {
    for (int& frame : frames) frame = frame >= kFramesPerClip ? 1 : frame + 1;
    benchmark::DoNotOptimize(frames.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Baseline_Touch1000Counters);

void BM_Tick1000PlayingClips(benchmark::State& state) {
  BenchStage bench;
  auto movie = rs::Movie::parse(treeMovie(), "tree.json", std::filesystem::temp_directory_path());
  auto root = std::make_shared<rs::Clip>();
  root->attachTimeline(movie, &movie->mainSymbol(), &bench.classes);
  bench.stage.setRoot(root);
  if (countClips(*root) != kClips) {
    state.SkipWithError("the tree does not hold 1,000 clips");
    return;
  }
  bench.stage.tick();  // past the tick that skips clips made since the last one
  for (auto _ : state) bench.stage.tick();
  state.counters["clips"] = kClips;
}
BENCHMARK(BM_Tick1000PlayingClips);

constexpr int kContentClips = 50;
constexpr int kContentFrames = 270;

// 50 lesson-sized clips of 270 frames: per clip 25 exercise answer targets,
// five buttons and a text across the whole timeline, and a sound per exercise.
std::string contentMovie() {
  std::ostringstream json;
  json << header("Course");
  json << R"("face":{"kind":"shape","shape":"rect","width":40,"height":40,"fill":"#ffffff","stroke":"#000000"},)";
  json << R"("label":{"kind":"text","text":"0","width":80,"height":24,"size":18,"align":"center"},)";
  json << R"("Btn":{"kind":"button","parts":[{"symbol":"face"},{"symbol":"label","x":4,"y":8}]},)";
  json << R"("Target":{"kind":"clip","frames":10,"placements":[)" << placementJson("face", "face", 1, 10, 1, 0, 0)
       << "]},";
  for (int e = 1; e <= 25; ++e) {
    json << R"("ex_)" << e << R"(":{"kind":"sound","file":"sounds/ex_)" << e << R"(.wav"},)";
  }
  for (int c = 0; c < kContentClips; ++c) {
    json << R"("mc_rit_)" << c << R"(":{"kind":"clip","frames":)" << kContentFrames << R"(,"placements":[)";
    int depth = 0;
    for (const char* button : {"btn_play", "btn_regresar", "btn_error", "btn_cerrar", "btn_next"}) {
      json << (depth ? "," : "") << placementJson(button, "Btn", 1, kContentFrames, depth, depth * 50, 700);
      ++depth;
    }
    json << "," << placementJson("score_txt", "label", 1, kContentFrames, depth++, 200, 20);
    for (int e = 1; e <= 25; ++e) {
      for (int s = 1; s <= 4; ++s) {
        int frame = 10 * e - 5 + s;
        json << ","
             << placementJson("clip_" + std::to_string(e) + "_" + std::to_string(s), "Target", frame, frame + 5,
                              100 + s, s * 60, 300);
      }
    }
    json << R"(],"sounds":[)";
    for (int e = 1; e <= 25; ++e) {
      json << (e > 1 ? "," : "") << R"({"frame":)" << 10 * e << R"(,"sound":"ex_)" << e << R"("})";
    }
    json << "]},";
  }
  json << R"("Course":{"kind":"clip","frames":1}}})";
  return json.str();
}

const std::string& contentText() {
  static const std::string text = contentMovie();
  return text;
}

void BM_Baseline_JsonParseOnly(benchmark::State& state) {
  const std::string& text = contentText();
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Baseline_JsonParseOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseMovie50ClipsOf270Frames(benchmark::State& state) {
  const std::string& text = contentText();
  const auto folder = std::filesystem::temp_directory_path();
  for (auto _ : state) {
    auto movie = rs::Movie::parse(text, "content.json", folder);
    benchmark::DoNotOptimize(movie);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseMovie50ClipsOf270Frames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return rs::bench::runWithRatios(argc, argv,
                                  {{"BM_Tick1000PlayingClips", "BM_Baseline_Touch1000Counters"},
                                   {"BM_ParseMovie50ClipsOf270Frames", "BM_Baseline_JsonParseOnly"}});
}
