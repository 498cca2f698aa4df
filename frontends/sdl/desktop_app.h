#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/app_host.h"
#include "host/app_setup.h"
#include "frontends/sdl/frame_pacer.h"
#include "frontends/sdl/script_replay.h"

union SDL_Event;

namespace rs {

class AdOverlay;
class Browser;
class DebugLog;
class Diagnostics;
class DisplayRenderer;
class SdlDisplay;
class SdlInput;
class SdlSoundMixer;
class SdlWindow;
class SoundMixer;

// Runs the app in a window until it is closed (or, with --screenshot, saves
// the window after the asked ticks and exits), replaying the presses of a
// --script as their ticks come. Returns the exit status.
int runDesktop(const AppSetup& setup);

// The services the desktop brings to the app host, and the display its
// window opens on, which outlives the app.
struct DesktopServices {
  const SdlDisplay& display;
  SoundMixer& sound;
  Browser& browser;
  DebugLog& log;
  Diagnostics& diagnostics;
  // The mixer whose held sounds are decoded in the loop's time between
  // ticks; none: they are decoded as they start.
  SdlSoundMixer* decoder = nullptr;
};

// The desktop front end: the app host's stage in an SDL window, with the ad
// overlay above it. Ticks at the movie's frame rate, waits for input in
// between, handles each press as soon as SDL delivers it, and redraws only
// when something shown changed.
class DesktopApp {
 public:
  // A slice of decoding ahead: a tap that comes during one waits at most
  // about this long.
  static constexpr double kDecodeSliceMillis = 0.5;

  // The display, or null after saying on standard error why there is none
  // and how to run the app without one.
  static std::unique_ptr<SdlDisplay> openDisplay();

  DesktopApp(const AppSetup& setup, DesktopServices services);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Loads the launcher movie and opens the window; false after a plain
  // message on standard error.
  bool open();
  // The loop, until the window closes or the screenshot is taken.
  int run();

  // One turn of the loop: waits for input until the next tick is due,
  // handles what came, ticks when due, redraws when needed. False on quit.
  bool step();
  // Handles every event waiting in SDL's queue, without waiting. False on quit.
  bool handlePendingEvents();
  // Spends up to `micros` decoding held sounds, a slice at a time with
  // input handled between slices. False on quit.
  bool decodeAheadFor(std::uint64_t micros);
  // Draws and presents when something shown changed; true when it drew.
  bool redrawIfChanged();
  // Draws the current state and saves it as a PNG; false after a message
  // on standard error.
  bool saveScreenshot(const std::filesystem::path& file);

  AppHost& host() { return host_; }
  SdlWindow& window() { return *window_; }
  std::uint64_t ticks() const { return ticks_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  const DisplayRenderer& renderer() const { return *renderer_; }

 private:
  bool handle(const SDL_Event& event);
  void tick();
  void draw();
  int runForScreenshot();
  int stoppedBeforeScreenshot();
  // Runs the script's presses and taps that come before its next tick;
  // false on quit.
  bool replayUntilTick();
  void replayStep(const ScriptReplay::Step& step);
  void pushTap(Point stagePoint);
  std::uint64_t nowMicros() const;

  AppSetup setup_;
  const SdlDisplay& display_;
  Diagnostics& diagnostics_;
  SdlSoundMixer* decoder_;
  AppHost host_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<DisplayRenderer> renderer_;
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<SdlInput> input_;
  std::optional<FramePacer> pacer_;
  ScriptReplay replay_;
  std::uint64_t ticks_ = 0;
  std::uint64_t framesDrawn_ = 0;
  std::optional<std::uint64_t> drawnRevision_;
  int drawnOverlay_ = -1;
  bool exposed_ = true;
  bool iconSet_ = false;
};

}  // namespace rs
