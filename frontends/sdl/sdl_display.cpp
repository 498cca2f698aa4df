#include "frontends/sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/printable_text.h"

namespace rs {

namespace {

const char* valueOf(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value ? value : nullptr;
}

// The display variables set, as "DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0".
std::string displaysAskedFor() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = valueOf(name);
    if (!value) continue;
    if (!named.empty()) named += " or ";
    named += std::string(name) + "=" + printableText(value);
  }
  return named;
}

// Only the drivers of the displays named are tried: SDL would otherwise try
// Wayland with only DISPLAY set (and its library complain on standard
// error), then fall back to drivers that draw nowhere. SDL_VIDEODRIVER, when
// set, still decides.
void chooseDrivers() {
  std::string drivers;
  if (valueOf("DISPLAY")) drivers = "x11";
  if (valueOf("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

bool startLibraries(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (TTF_Init() != 0) {
    why = std::string("fonts: ") + TTF_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  return true;
}

void stopLibraries() {
  IMG_Quit();
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A driver that draws nowhere is fine only when asked for by name.
bool isInvisible() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
  return invisible && !valueOf("SDL_VIDEODRIVER");
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (!valueOf("DISPLAY") && !valueOf("WAYLAND_DISPLAY") && !valueOf("SDL_VIDEODRIVER")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  chooseDrivers();
  std::string problem;
  if (!startLibraries(problem)) {
    why = "the display " + displaysAskedFor() + " cannot be reached: " + problem;
    return nullptr;
  }
  if (isInvisible()) {
    why = "the display " + displaysAskedFor() + " cannot be reached";
    stopLibraries();
    return nullptr;
  }
  return std::unique_ptr<SdlDisplay>(new SdlDisplay());
}

SdlDisplay::~SdlDisplay() { stopLibraries(); }

}  // namespace rs
