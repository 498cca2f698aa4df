// The window carries the app's icon, the one the desktop entry names: a
// taskbar or window switcher shows it instead of a blank square.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontends/sdl/sdl_window.h"
#include "tests/window/window_fixture.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rs::test {
namespace {

namespace fs = std::filesystem;

// The window's _NET_WM_ICON: width, height, then one ARGB value a pixel.
std::vector<unsigned long> iconProperty(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) != Success ||
      !data) {
    return {};
  }
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  std::vector<unsigned long> result(values, values + count);
  XFree(data);
  return result;
}

std::uint32_t argbAt(SDL_Surface* rgba, int x, int y) {
  const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  return static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
}

TEST(WindowIcon, IsTheAppIconMadeWithTheMovies) {
  const fs::path icon = fs::path(RS_BUILT_MOVIES) / "icon.png";
  ASSERT_TRUE(fs::exists(icon)) << icon;
  // The fixture's app with the built icon beside its movie.
  const fs::path folder = artifact("icon-app");
  fs::remove_all(folder);
  fs::copy(fs::path(RS_WINDOW_FIXTURE), folder, fs::copy_options::recursive);
  fs::copy_file(icon, folder / "movies" / "icon.png");

  WindowHarness harness;
  harness.setup.appFolder = folder;
  ASSERT_TRUE(harness.open());
  if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "the icon is read back from X11";
  EXPECT_TRUE(iconProperty(harness.app->window().handle()).empty()) << "read before the first frame was up";
  harness.app->redrawIfChanged();
  const std::vector<unsigned long> property = iconProperty(harness.app->window().handle());
  EXPECT_TRUE(harness.diagnostics.messages.empty());

  SDL_Surface* loaded = IMG_Load(icon.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_GE(property.size(), 2u) << "no _NET_WM_ICON on the window";
  ASSERT_EQ(property[0], static_cast<unsigned long>(png->w));
  ASSERT_EQ(property[1], static_cast<unsigned long>(png->h));
  ASSERT_EQ(property.size(), 2u + static_cast<std::size_t>(png->w * png->h));
  // Corner (clear), the gold face, the note's head and stem.
  const int points[][2] = {{2, 2}, {128, 40}, {105, 160}, {128, 110}, {200, 128}};
  for (const auto& [x, y] : points) {
    EXPECT_EQ(property[2 + static_cast<std::size_t>(y * png->w + x)] & 0xffffffffu, argbAt(png, x, y))
        << "at " << x << "," << y;
  }
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace rs::test
