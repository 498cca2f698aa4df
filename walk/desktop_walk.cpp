/*
 * Redraws the desktop app after the walk's ticks and presses.
 */
#include "walk/desktop_walk.h"

#include <cstdint>

#include "frontends/sdl/desktop_app.h"

namespace rs::walk {

AppHost& DesktopWalk::host() { return app_.host(); }

void DesktopWalk::afterTick() {
  app_.redrawIfChanged();
  // One frame's length in microseconds: 40000 at 25 frames a second.
  app_.decodeAheadFor(static_cast<std::uint64_t>(1e6 / app_.host().frameRate()));
}

void DesktopWalk::afterPress() { app_.redrawIfChanged(); }

}  // namespace rs::walk
