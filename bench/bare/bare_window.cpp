// The baseline for the desktop benchmarks: plain SDL2 opening the same
// window as the app, presenting one frame, and then either leaving at once
// or idling on events for some seconds.
//   bare_window first-frame | idle SECONDS
#include <SDL.h>
#include <sys/resource.h>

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

int main(int argc, char** argv) {
  const bool idle = argc >= 3 && std::strcmp(argv[1], "idle") == 0;
  if (argc < 2 || (!idle && std::strcmp(argv[1], "first-frame") != 0)) {
    std::fprintf(stderr, "usage: bare_window first-frame | idle SECONDS\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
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
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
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
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
