// The desktop front end measured in a real window (scripts/run-benchmarks
// runs it under Xvfb with the software renderer):
//   first-frame          open the app and present its first frame, then exit
//   idle SCREEN SECONDS  stand still on the title screen, the language menu
//                        or a lesson's answer step (title|languages|answer)
//   busy TICKS           one tick plus drawing on a busy frame, per tick
//   tap TAPS             from a tap's SDL event to its sound reaching the mixer
//   decode SOUNDS        decoding the largest course sounds ahead: the whole
//                        decode as SDL_mixer does it against the slices the
//                        store decodes between ticks
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/headless_app.h"
#include "frontends/sdl/desktop_app.h"
#include "host/stream_debug_log.h"
#include "frontends/sdl/sdl_browser.h"
#include "frontends/sdl/sdl_display.h"
#include "frontends/sdl/sdl_sound_mixer.h"
#include "frontends/sdl/sdl_window.h"
#include "frontends/sdl/sound_store.h"
#include "host/stream_diagnostics.h"
#include "platform/ad_service.h"
#include "platform/class_registry.h"
#include "platform/clip.h"
#include "platform/text_field.h"
#include "walk/desktop_walk.h"

#include <iostream>

namespace {

using rs::Clip;

double nowMillis() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// User and system time of every thread of this process, the mixer's too.
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Plays on and changes its score text on every frame.
class BusyRoot : public Clip {
 public:
  BusyRoot() {
    for (int frame : {1, 2}) bindFrame(frame, [this] { score(); });
  }
  void score() { static_cast<rs::TextField&>(instance("score")).setText("Score " + std::to_string(++count_)); }

 private:
  int count_ = 0;
};

class Drum : public Clip {
 public:
  Drum() {
    bindFrame(1, [this] { stop(); });
  }
};

// A tap on the pad sends the drum to its sounding frame.
class TapRoot : public Clip {
 public:
  TapRoot() {
    bindFrame(1, [this] {
      stop();
      wire<&TapRoot::hit>("pad");
    });
  }
  void hit() { static_cast<Clip&>(instance("drum")).gotoAndPlay(2); }
};

// Notes when each sound is handed to the real mixer.
class TimedMixer : public rs::SoundMixer {
 public:
  explicit TimedMixer(rs::SdlSoundMixer& inner) : inner_(inner) {}
  Voice play(const std::string& name, const std::filesystem::path& file) override {
    handedAt = nowMillis();
    handedAtTicks = SDL_GetTicks();
    ++plays;
    return inner_.play(name, file);
  }
  void stop(Voice voice) override { inner_.stop(voice); }
  rs::SoundHold hold(const std::string& name, const std::filesystem::path& file) override {
    return inner_.hold(name, file);
  }
  void stopAll() override { inner_.stopAll(); }
  double handedAt = 0;
  Uint32 handedAtTicks = 0;
  int plays = 0;

 private:
  rs::SdlSoundMixer& inner_;
};

std::string header(const std::string& main) {
  return R"({"format":"rhythmsteps-movie","version":1,"frameRate":24,"stage":{"width":480,"height":800},"main":")" +
         main + R"(","symbols":{)";
}

std::string place(const std::string& name, const std::string& symbol, int first, int last, int depth, int x, int y) {
  std::ostringstream out;
  out << R"({"name":")" << name << R"(","symbol":")" << symbol << R"(","first":)" << first << R"(,"last":)" << last
      << R"(,"depth":)" << depth << R"(,"x":)" << x << R"(,"y":)" << y << "}";
  return out.str();
}

// Twelve spinners of eight frames each, a dot moving round in each, and a
// score text that changes on every tick.
std::string busyMovie() {
  std::ostringstream json;
  json << header("BusyRoot");
  json << R"("dot":{"kind":"shape","shape":"ellipse","width":18,"height":18,"fill":"#3050d0"},)";
  json
      << R"("plate":{"kind":"shape","shape":"rect","width":100,"height":100,"fill":"#eeeeee","stroke":"#333333","strokeWidth":2,"radius":10},)";
  json << R"("score":{"kind":"text","text":"Score","width":300,"height":40,"size":28,"bold":true},)";
  json << R"("Spinner":{"kind":"clip","frames":8,"placements":[)" << place("", "plate", 1, 8, 0, 0, 0);
  for (int f = 1; f <= 8; ++f) json << "," << place("", "dot", f, f, f, 10 + (f % 4) * 20, 10 + (f / 4) * 40);
  json << "]},";
  json << R"("BusyRoot":{"kind":"clip","frames":2,"placements":[)" << place("score", "score", 1, 2, 0, 20, 80);
  for (int i = 0; i < 12; ++i)
    json << "," << place("", "Spinner", 1, 2, i + 1, 20 + (i % 4) * 115, 160 + (i / 4) * 120);
  json << "]}}}";
  return json.str();
}

std::string tapMovie() {
  std::ostringstream json;
  json << header("TapRoot");
  json << R"("pad_face":{"kind":"shape","shape":"rect","width":200,"height":200,"fill":"#fdd835"},)";
  json << R"("pad":{"kind":"button","parts":[{"symbol":"pad_face"}]},)";
  json << R"("tone":{"kind":"sound","file":"tone.wav"},)";
  json << R"("Drum":{"kind":"clip","frames":2,"sounds":[{"frame":2,"sound":"tone"}]},)";
  json << R"("TapRoot":{"kind":"clip","frames":1,"placements":[)" << place("pad", "pad", 1, 1, 1, 140, 300) << ","
       << place("drum", "Drum", 1, 1, 2, 0, 0) << "]}}}";
  return json.str();
}

// An app folder in the build tree holding one generated movie.
std::filesystem::path writeApp(const std::string& name, const std::string& movie) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rs-bench-" + name);
  std::filesystem::create_directories(folder / "movies");
  std::ofstream(folder / "movies" / "launcher.json") << movie;
  std::filesystem::copy_file(std::filesystem::path(RS_BENCH_FIXTURE) / "movies" / "tone.wav",
                             folder / "movies" / "tone.wav", std::filesystem::copy_options::overwrite_existing);
  return folder;
}

// The app folder of one generated movie, drawn with the build tree's fonts.
rs::AppSetup generatedApp(const std::string& name, const std::string& movie, rs::ClassRegistry& classes) {
  rs::AppSetup setup;
  setup.appFolder = writeApp(name, movie);
  setup.fontFolder = RS_FONT_FOLDER;
  setup.classes = &classes;
  return setup;
}

// The desktop on a display opened before it, as the app opens it.
struct Desktop {
  Desktop(const rs::SdlDisplay& display, rs::AppSetup setup, rs::SoundMixer* sound = nullptr)
      : log(std::cerr, std::nullopt, diagnostics),
        mixer(diagnostics),
        timed(mixer),
        browser(diagnostics),
        app(setup, rs::DesktopServices{display, sound ? *sound : timed, browser, log, diagnostics}) {}
  rs::StreamDiagnostics diagnostics{std::cerr};
  rs::StreamDebugLog log;
  rs::SdlSoundMixer mixer;
  TimedMixer timed;
  rs::SdlBrowser browser;
  rs::DesktopApp app;
};

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

bool walkTo(const std::string& screen, rs::walk::DesktopWalk& walk) {
  if (screen == "title") return true;
  if (screen == "languages") {
    walk.openCourse();
    return true;
  }
  if (screen == "answer") {
    walk.standOnAnswerStep();
    return true;
  }
  return false;
}

// The wall clock when the first frame was presented, for the time from the
// process's start to it.
void printPresentedAt() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("presented-at %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
}

std::atomic<bool> stretchOver{false};

// Ends a stretch of standing still and wakes the loop with an event; again
// every 20 ms until the loop has seen it, since a wake-up sent from another
// thread can come just before SDL starts waiting and be missed.
Uint32 endStretch(Uint32, void*) {
  stretchOver = true;
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
  return 20;
}

// Playing clips on display, each with its class and frame count.
void countPlaying(const rs::DisplayObject& node, std::map<std::string, int>& playing) {
  if (node.kind() == rs::DisplayKind::Clip && static_cast<const Clip&>(node).isPlaying()) {
    ++playing[node.className() + "/" + std::to_string(static_cast<const Clip&>(node).totalFrames())];
  }
  for (const auto& child : node.children()) countPlaying(*child, playing);
}

// The loop's CPU while the app stands still on `screen`, after two seconds
// of settling (a screen's entry runs out, the banner arrives).
int firstFrameOrIdle(const std::string& screen, double idleSeconds) {
  rs::ClassRegistry classes;
  rs::bench::HeadlessApp::registerAppClasses(classes);
  rs::AppSetup setup;
  setup.appFolder = rs::bench::HeadlessApp::appFolder();
  setup.fontFolder = RS_FONT_FOLDER;
  setup.classes = &classes;
  const auto display = rs::DesktopApp::openDisplay();
  if (!display) return 1;
  Desktop desktop(*display, setup);
  if (!desktop.app.open()) return 1;
  desktop.app.redrawIfChanged();
  printPresentedAt();
  if (idleSeconds <= 0) return 0;
  rs::walk::DesktopWalk walk(desktop.app);
  try {
    if (!walkTo(screen, walk)) {
      std::fprintf(stderr, "idle: no screen '%s' (title, languages, answer)\n", screen.c_str());
      return 2;
    }
  } catch (const rs::walk::WalkFailed& failed) {
    std::fprintf(stderr, "idle: %s\n", failed.what());
    return 1;
  }
  // The loop may sleep until input comes: a timer's event ends each stretch.
  auto standStill = [&](double seconds) {
    stretchOver = false;
    SDL_TimerID timer = SDL_AddTimer(static_cast<Uint32>(seconds * 1000), &endStretch, nullptr);
    while (!stretchOver && desktop.app.step()) {
    }
    SDL_RemoveTimer(timer);
  };
  standStill(2);
  std::map<std::string, int> playing;
  countPlaying(*desktop.app.host().stage().root(), playing);
  for (const auto& [what, count] : playing) std::fprintf(stderr, "playing %s x%d\n", what.c_str(), count);
  const std::uint64_t ticksBefore = desktop.app.ticks();
  const std::uint64_t drawnBefore = desktop.app.framesDrawn();
  const double cpuBefore = processCpuSeconds();
  standStill(idleSeconds);
  std::printf("idle-cpu %.4f s (%s: %llu ticks, %llu frames drawn)\n", processCpuSeconds() - cpuBefore, screen.c_str(),
              static_cast<unsigned long long>(desktop.app.ticks() - ticksBefore),
              static_cast<unsigned long long>(desktop.app.framesDrawn() - drawnBefore));
  return 0;
}

int busy(int ticks) {
  rs::ClassRegistry classes;
  classes.add<BusyRoot>("BusyRoot");
  const rs::AppSetup setup = generatedApp("busy", busyMovie(), classes);
  const auto display = rs::DesktopApp::openDisplay();
  if (!display) return 1;
  Desktop desktop(*display, setup);
  if (!desktop.app.open()) return 1;
  // Clips made since the last tick wait for the next one to move.
  desktop.app.host().stage().tick();
  desktop.app.redrawIfChanged();
  std::vector<double> costs;
  for (int i = 0; i < ticks; ++i) {
    const double start = nowMillis();
    desktop.app.host().stage().tick();
    if (!desktop.app.redrawIfChanged()) {
      std::fprintf(stderr, "busy: tick %d changed nothing\n", i);
      return 1;
    }
    costs.push_back(nowMillis() - start);
  }
  const double period = 1000.0 / 24;
  std::printf("busy frame: tick+draw median %.3f ms, p95 %.3f ms = %.3f of the %.1f ms frame\n", percentile(costs, 0.5),
              percentile(costs, 0.95), percentile(costs, 0.5) / period, period);
  return 0;
}

// The time from a sound handed to the mixer to the first buffer that holds
// it, seen from the mixer's own thread.
std::atomic<double> firstLoudAt{0};
void watchForSound(void*, Uint8* stream, int length) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  if (firstLoudAt.load() != 0) return;
  for (int i = 0; i < length / 2; ++i) {
    if (samples[i] > 1000 || samples[i] < -1000) {
      firstLoudAt = nowMillis();
      return;
    }
  }
}

int tap(int taps) {
  rs::ClassRegistry classes;
  classes.add<TapRoot>("TapRoot");
  classes.add<Drum>("Drum");
  const rs::AppSetup setup = generatedApp("tap", tapMovie(), classes);
  const auto display = rs::DesktopApp::openDisplay();
  if (!display) return 1;
  Desktop desktop(*display, setup);
  if (!desktop.app.open() || !desktop.mixer.isOpen()) return 1;
  desktop.app.redrawIfChanged();
  Mix_SetPostMix(&watchForSound, nullptr);
  const Uint32 windowId = SDL_GetWindowID(desktop.app.window().handle());
  std::mt19937 random(7);
  std::vector<double> toMixer, toMixerBySdlClock, toBuffer;
  for (int i = 0; i < taps; ++i) {
    desktop.mixer.stopAll();
    firstLoudAt = 0;
    const int playsBefore = desktop.timed.plays;
    std::atomic<double> pushedAt{0};
    std::atomic<Uint32> stamp{0};
    const int delay = std::uniform_int_distribution<int>(5, 60)(random);
    // Another thread taps while the loop waits for events, as a finger would.
    std::thread finger([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = 240;
        event.button.y = 400;
        if (type == SDL_MOUSEBUTTONDOWN) {
          pushedAt = nowMillis();
          stamp = SDL_GetTicks();
        }
        event.button.timestamp = stamp;
        SDL_PushEvent(&event);
      }
    });
    while (desktop.timed.plays == playsBefore && desktop.app.step()) {
    }
    finger.join();
    toMixer.push_back(desktop.timed.handedAt - pushedAt);
    toMixerBySdlClock.push_back(static_cast<double>(desktop.timed.handedAtTicks - stamp));
    const double deadline = nowMillis() + 500;
    while (firstLoudAt.load() == 0 && nowMillis() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (firstLoudAt.load() != 0) toBuffer.push_back(firstLoudAt.load() - desktop.timed.handedAt);
  }
  Mix_SetPostMix(nullptr, nullptr);
  const double buffer = desktop.mixer.bufferMillis();
  const double total = percentile(toMixer, 0.5) + (toBuffer.empty() ? 0 : percentile(toBuffer, 0.5)) + buffer;
  std::printf("tap to mixer: median %.3f ms, max %.3f ms (SDL event timestamps: median %.0f ms)\n",
              percentile(toMixer, 0.5), percentile(toMixer, 1.0), percentile(toMixerBySdlClock, 0.5));
  std::printf(
      "mixer to first buffer holding the sound: median %.3f ms over %zu taps; buffer %d frames at %d Hz = %.2f ms\n",
      toBuffer.empty() ? 0.0 : percentile(toBuffer, 0.5), toBuffer.size(), desktop.mixer.bufferFrames(),
      desktop.mixer.sampleRate(), buffer);
  std::printf("tap to sound: %.2f ms = %.3f of the 20 ms goal\n", total, total / 20.0);
  return 0;
}

long involuntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

double countsToMillis(std::uint64_t counts) {
  return 1000.0 * static_cast<double>(counts) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::vector<std::filesystem::path> largestSounds(const std::filesystem::path& folder, int count) {
  std::vector<std::pair<std::uintmax_t, std::filesystem::path>> sounds;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".opus")
      sounds.emplace_back(entry.file_size(), entry.path());
  }
  std::sort(sounds.rbegin(), sounds.rend());
  std::vector<std::filesystem::path> largest;
  for (int i = 0; i < count && i < static_cast<int>(sounds.size()); ++i) largest.push_back(sounds[i].second);
  return largest;
}

// The whole sound decoded by SDL_mixer from memory, as the store did it
// when it took a sound, in milliseconds.
double wholeDecodeMillis(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uint64_t start = SDL_GetPerformanceCounter();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  const double millis = countsToMillis(SDL_GetPerformanceCounter() - start);
  Mix_FreeChunk(chunk);
  return millis;
}

int decode(int count) {
  rs::StreamDiagnostics diagnostics(std::cerr);
  rs::SdlSoundMixer mixer(diagnostics);
  if (!mixer.isOpen()) return 1;
  const auto sounds = largestSounds(rs::bench::HeadlessApp::appFolder() / "movies", count);
  if (sounds.empty()) {
    std::fprintf(stderr, "no .opus sounds under %s\n", (rs::bench::HeadlessApp::appFolder() / "movies").c_str());
    return 1;
  }
  const auto slice = static_cast<std::uint64_t>(rs::DesktopApp::kDecodeSliceMillis / 1000 *
                                                static_cast<double>(SDL_GetPerformanceFrequency()));
  std::vector<double> whole, holds, slices, slicesPerSound;
  int over = 0, overPreempted = 0;  // slices of 2 ms or more, without and with the thread preempted
  auto store = std::make_shared<rs::SoundStore>(diagnostics);
  for (const auto& file : sounds) {
    // The two take turns, so that the machine's load falls on both alike.
    whole.push_back(wholeDecodeMillis(file));
    std::uint64_t start = SDL_GetPerformanceCounter();
    rs::SoundHold hold = store->hold("bench", file);
    holds.push_back(countsToMillis(SDL_GetPerformanceCounter() - start));
    int sliced = 0;
    for (bool waiting = true; waiting; ++sliced) {
      const long switchesBefore = involuntarySwitches();
      start = SDL_GetPerformanceCounter();
      waiting = store->decodeAhead(start + slice);
      slices.push_back(countsToMillis(SDL_GetPerformanceCounter() - start));
      if (slices.back() >= 2) ++(involuntarySwitches() > switchesBefore ? overPreempted : over);
    }
    slicesPerSound.push_back(sliced);
  }
  if (store->decodesAsStarted() != 0) return 1;
  const double wholeMedian = percentile(whole, 0.5);
  std::printf("%zu largest sounds, device %d Hz\n", sounds.size(), mixer.sampleRate());
  std::printf("whole decode by SDL_mixer, as before: median %.2f ms, max %.2f ms\n", wholeMedian,
              percentile(whole, 1.0));
  std::printf("hold (read, header check, open): median %.3f ms, max %.3f ms\n", percentile(holds, 0.5),
              percentile(holds, 1.0));
  std::printf("slices between ticks: median %.3f ms, worst %.3f ms, %.0f slices a sound (median)\n",
              percentile(slices, 0.5), percentile(slices, 1.0), percentile(slicesPerSound, 0.5));
  std::printf("slices of 2 ms or more: %d of %zu, and %d more while another process held the core; p99 %.3f ms\n", over,
              slices.size(), overPreempted, percentile(slices, 0.99));
  std::printf("worst slice / whole decode: %.3f; median slice / whole decode: %.3f; goal under 2 ms: %s\n",
              percentile(slices, 1.0) / wholeMedian, percentile(slices, 0.5) / wholeMedian,
              percentile(slices, 1.0) < 2 && percentile(holds, 1.0) < 2 ? "met" : "missed");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  const double amount = argc >= 3 ? std::atof(argv[2]) : 0;
  if (mode == "first-frame") return firstFrameOrIdle("title", 0);
  if (mode == "idle" && argc >= 4 && std::atof(argv[3]) > 0) return firstFrameOrIdle(argv[2], std::atof(argv[3]));
  if (mode == "busy" && amount > 0) return busy(static_cast<int>(amount));
  if (mode == "tap" && amount > 0) return tap(static_cast<int>(amount));
  if (mode == "decode" && amount > 0) return decode(static_cast<int>(amount));
  std::fprintf(stderr,
               "usage: rs_bench_sdl_desktop first-frame | idle title|languages|answer SECONDS | busy TICKS | tap TAPS "
               "| decode SOUNDS\n");
  return 2;
}
