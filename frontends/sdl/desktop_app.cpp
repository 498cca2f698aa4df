#include "frontends/sdl/desktop_app.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>
#include <iostream>

#include "platform/clip.h"
#include "host/stream_diagnostics.h"
#include "platform/printable_text.h"
#include "frontends/sdl/ad_overlay.h"
#include "host/stream_debug_log.h"
#include "frontends/sdl/display_renderer.h"
#include "frontends/sdl/sdl_browser.h"
#include "frontends/sdl/sdl_display.h"
#include "frontends/sdl/sdl_input.h"
#include "frontends/sdl/sdl_sound_mixer.h"
#include "frontends/sdl/sdl_window.h"

namespace rs {

namespace {

constexpr const char* kTitle = "Rhythm Steps";
// Made with the movies from the launcher's logo; the desktop entry shows it too.
constexpr const char* kIcon = "movies/icon.png";
constexpr int kLargeBlockBytes = 128 * 1024;

void explainNoDisplay(const std::string& why) {
  std::cerr << "rhythmsteps: the window cannot open: " << why << "\n"
            << "There is no usable display here. Run the app under a virtual display:\n"
            << "  xvfb-run -a -s \"-screen 0 1024x1024x24\" rhythmsteps\n"
            << "or without a window, scripted:\n"
            << "  rhythmsteps --headless [--script FILE]\n";
}

// Pictures and sounds are large blocks that come and go with the lessons.
// glibc's malloc raises its threshold for mapping a block of its own after
// the first such block is freed, and then keeps the later ones in the heap,
// whose freed memory it seldom gives back; a fixed threshold keeps every
// one of them mapped apart and given back whole when freed.
void giveLargeBlocksBackWhenFreed() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace

std::unique_ptr<SdlDisplay> DesktopApp::openDisplay() {
  std::string why;
  auto display = SdlDisplay::open(why);
  if (!display) explainNoDisplay(why);
  return display;
}

DesktopApp::DesktopApp(const AppSetup& setup, DesktopServices services)
    : setup_(setup),
      display_(services.display),
      diagnostics_(services.diagnostics),
      decoder_(services.decoder),
      host_(setup, services.sound, services.browser, services.log, services.diagnostics) {}

DesktopApp::~DesktopApp() {
  input_.reset();
  overlay_.reset();
  renderer_.reset();
  window_.reset();
}

std::uint64_t DesktopApp::nowMicros() const {
  static const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  return static_cast<std::uint64_t>(static_cast<double>(SDL_GetPerformanceCounter()) / perMicro);
}

bool DesktopApp::open() {
  giveLargeBlocksBackWhenFreed();
  if (setup_.script) {
    std::ifstream in(*setup_.script);
    if (!in) {
      std::cerr << "rhythmsteps: cannot read script " << printableText(setup_.script->string(), kMaxEchoedPath) << "\n";
      return false;
    }
    std::vector<std::string> problems;
    replay_ = ScriptReplay(in, setup_.script->string(), problems);
    for (const auto& problem : problems) diagnostics_.report(problem);
  }
  if (!host_.start()) return false;
  std::string error;
  window_ = SdlWindow::open(display_, kTitle, host_.stageWidth(), host_.stageHeight(), error);
  if (!window_) {
    explainNoDisplay(error);
    return false;
  }
  const auto fonts = setup_.fontFolder.empty() ? setup_.appFolder / "fonts" : setup_.fontFolder;
  renderer_ = std::make_unique<DisplayRenderer>(window_->renderer(), diagnostics_, fonts);
  overlay_ = std::make_unique<AdOverlay>(window_->renderer(), diagnostics_, host_.ads(), fonts);
  input_ = std::make_unique<SdlInput>(host_.stage(), *overlay_, *window_);
  pacer_.emplace(host_.frameRate(), nowMicros());
  return true;
}

int DesktopApp::run() {
  if (setup_.screenshot) return runForScreenshot();
  redrawIfChanged();
  while (step()) {
  }
  return 0;
}

bool DesktopApp::step() {
  // The time until the next tick decodes held sounds first.
  if (!decodeAheadFor(std::uint64_t{pacer_->waitMillis(nowMicros())} * 1000)) return false;
  SDL_Event event;
  const bool decoding = decoder_ && decoder_->decodesWaiting();
  if (replay_.done() && !host_.stage().tickCanChange() && !decoding) {
    // Standing still: no tick would change anything, so sleep until input
    // comes, and tick again a whole frame after it.
    if (!SDL_WaitEvent(&event)) return true;
    pacer_->restart(nowMicros());
    if (!handle(event) || !handlePendingEvents()) return false;
  } else if (SDL_WaitEventTimeout(&event, static_cast<int>(pacer_->waitMillis(nowMicros())))) {
    if (!handle(event) || !handlePendingEvents()) return false;
  }
  const std::uint64_t now = nowMicros();
  if (pacer_->due(now)) {
    if (!replayUntilTick()) return false;
    replay_.consumeTick();
    tick();
    pacer_->ticked(now);
  }
  redrawIfChanged();
  return true;
}

bool DesktopApp::decodeAheadFor(std::uint64_t micros) {
  const std::uint64_t end = nowMicros() + micros;
  const auto sliceCounts = static_cast<std::uint64_t>(kDecodeSliceMillis / 1000 *
                                                      static_cast<double>(SDL_GetPerformanceFrequency()));
  while (decoder_ && decoder_->decodesWaiting() && nowMicros() < end) {
    decoder_->decodeAhead(SDL_GetPerformanceCounter() + sliceCounts);
    if (!handlePendingEvents()) return false;
  }
  return true;
}

bool DesktopApp::handlePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!handle(event)) return false;
  }
  return true;
}

bool DesktopApp::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return false;
  if (input_->handle(event)) {
    host_.stage().deliverEvents();
    // Show the press's effect at once rather than at the next tick.
    redrawIfChanged();
    return true;
  }
  if (event.type == SDL_WINDOWEVENT &&
      (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    exposed_ = true;
  }
  return true;
}

void DesktopApp::tick() {
  host_.stage().tick();
  ++ticks_;
}

bool DesktopApp::redrawIfChanged() {
  const std::uint64_t revision = host_.stage().displayRevision();
  const int overlay = overlay_->drawState();
  if (!exposed_ && drawnRevision_ == revision && drawnOverlay_ == overlay) return false;
  draw();
  window_->present();
  drawnRevision_ = revision;
  drawnOverlay_ = overlay;
  exposed_ = false;
  // The title screen does not show the icon: it is read once that is up.
  if (!iconSet_) {
    window_->setIcon(setup_.appFolder / kIcon, diagnostics_);
    iconSet_ = true;
  }
  return true;
}

void DesktopApp::draw() {
  window_->clear();
  const ViewTransform view = window_->view();
  if (Clip* root = host_.stage().root()) renderer_->draw(*root, view);
  overlay_->draw(view);
  ++framesDrawn_;
}

int DesktopApp::runForScreenshot() {
  const auto target = static_cast<std::uint64_t>(setup_.screenshotAfterTicks);
  if (!handlePendingEvents()) return stoppedBeforeScreenshot();
  while (true) {
    // Presses due before the next tick run even once the ticks are done.
    if (!replayUntilTick()) return stoppedBeforeScreenshot();
    if (ticks_ >= target) break;
    replay_.consumeTick();
    tick();
    if (!handlePendingEvents()) return stoppedBeforeScreenshot();
  }
  return saveScreenshot(*setup_.screenshot) ? 0 : 1;
}

// Closed or ended by a signal (SDL turns SIGINT and SIGTERM into a quit)
// before its tick: the run did not do what it was asked.
int DesktopApp::stoppedBeforeScreenshot() {
  std::cerr << "rhythmsteps: stopped after " << ticks_ << " of " << setup_.screenshotAfterTicks
            << " ticks; no screenshot was saved\n";
  return 1;
}

bool DesktopApp::saveScreenshot(const std::filesystem::path& file) {
  draw();
  std::string error;
  bool saved = window_->savePng(file, error);
  if (!saved) std::cerr << "rhythmsteps: screenshot failed: " << error << "\n";
  window_->present();
  return saved;
}

bool DesktopApp::replayUntilTick() {
  while (!replay_.done() && replay_.next().kind != ScriptReplay::Step::Kind::Tick) {
    replayStep(replay_.next());
    replay_.pop();
    if (!handlePendingEvents()) return false;
  }
  return true;
}

void DesktopApp::replayStep(const ScriptReplay::Step& step) {
  if (step.kind == ScriptReplay::Step::Kind::Press) {
    auto target = host_.stage().findTopmost(step.name);
    if (!target) {
      diagnostics_.report("script: no instance " + printableText(step.name) + " to press");
      return;
    }
    host_.stage().press(*target);
  } else if (step.kind == ScriptReplay::Step::Kind::Tap) {
    pushTap({step.x, step.y});
  }
}

// A tap goes through SDL's own event queue, the way a mouse click comes.
void DesktopApp::pushTap(Point stagePoint) {
  const Point where = window_->pixelsToWindow(window_->view().toPixels(stagePoint));
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window_->id();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(where.x);
    event.button.y = static_cast<Sint32>(where.y);
    event.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
  }
}

int runDesktop(const AppSetup& setup) {
  const auto display = DesktopApp::openDisplay();
  if (!display) return 1;
  StreamDiagnostics diagnostics(std::cerr);
  StreamDebugLog log(std::cerr, setup.logFile, diagnostics);
  SdlSoundMixer sound(diagnostics);
  SdlBrowser browser(diagnostics);
  DesktopApp app(setup, DesktopServices{*display, sound, browser, log, diagnostics, &sound});
  if (!app.open()) return 1;
  return app.run();
}

}  // namespace rs
