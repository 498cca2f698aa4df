// The baseline for the desktop benchmarks: plain SDL2 opening the same
// window and the same audio device as the app (44.1 kHz, 16-bit stereo,
// 512-frame buffers, fed silence), presenting one frame, and then either
// leaving at once or idling on events for some seconds.
//   bare_window first-frame | idle SECONDS
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// User and system time of every thread of this process.
static double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The wall clock when the first frame was presented, for the time from the
// process's start to it.
static void printPresentedAt() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("presented-at %lld%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
  std::fflush(stdout);
}

int main(int argc, char** argv) {
  const bool idle = argc >= 3 && std::strcmp(argv[1], "idle") == 0;
  if (argc < 2 || (!idle && std::strcmp(argv[1], "first-frame") != 0)) {
    std::fprintf(stderr, "usage: bare_window first-frame | idle SECONDS\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Rhythm Steps", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 512;
  wanted.callback = [](void*, Uint8* stream, int length) { std::memset(stream, 0, static_cast<std::size_t>(length)); };
  const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audio == 0) std::fprintf(stderr, "bare_window: no audio device: %s\n", SDL_GetError());
  SDL_PauseAudioDevice(audio, 0);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  printPresentedAt();
  if (idle) {
    const double cpuBefore = processCpuSeconds();
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[2]) * 1000);
    SDL_Event event;
    while (SDL_GetTicks64() < end) {
      // Wakes at least every 42 ms, as a loop ticking at 24 frames a second would.
      if (SDL_WaitEventTimeout(&event, 42) && event.type == SDL_QUIT) break;
    }
    std::printf("idle-cpu %.4f s\n", processCpuSeconds() - cpuBefore);
  }
  if (audio != 0) SDL_CloseAudioDevice(audio);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
