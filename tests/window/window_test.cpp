// The app drawn in a real window: a screenshot after some ticks shows the
// banner, the picture, the shape, the buttons and a text changed by a tap.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/movie.h"
#include "frontends/sdl/ad_overlay.h"
#include "frontends/sdl/display_renderer.h"
#include "frontends/sdl/sdl_window.h"
#include "frontends/sdl/texture_cache.h"
#include "tests/window/window_fixture.h"

namespace rs::test {
namespace {

struct Rgb {
  int r, g, b;
};

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Screenshot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  int darkPixelsIn(int x0, int y0, int x1, int y1) const {
    int dark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Rgb c = at(x, y); c.r + c.g + c.b < 200) ++dark;
    return dark;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

void expectColour(const Screenshot& shot, int x, int y, Rgb want, const char* what) {
  Rgb got = shot.at(x, y);
  EXPECT_NEAR(got.r, want.r, 8) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 8) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 8) << what << " at " << x << "," << y;
}

TEST(WindowScreenshot, ShowsTheMovieUnderTheBannerAfterTheScriptedTicks) {
  WindowHarness harness;
  const auto shot = artifact("window-screenshot.png");
  const auto script = artifact("window-screenshot.script");
  std::filesystem::remove(shot);
  std::ofstream(script) << "tick 2\n# the pad, through hit testing\ntap 100 540\nstate\ntick 3\n";
  harness.setup.screenshot = shot;
  harness.setup.screenshotAfterTicks = 5;
  harness.setup.script = script;
  ASSERT_TRUE(harness.open());
  ASSERT_EQ(harness.app->run(), 0);
  EXPECT_EQ(harness.app->ticks(), 5u);
  EXPECT_EQ(harness.root().padPresses, 1);
  EXPECT_TRUE(harness.diagnostics.messages.empty());

  Screenshot image(shot);
  ASSERT_TRUE(image.loaded()) << shot;
  ASSERT_EQ(image.width(), 480);
  ASSERT_EQ(image.height(), 800);
  const Rgb bannerGreen{0x2e, 0x7d, 0x32};
  expectColour(image, 1, 1, bannerGreen, "banner, left end");
  expectColour(image, 478, 48, bannerGreen, "banner, right end");
  expectColour(image, 240, 60, {255, 255, 255}, "stage below the banner");
  expectColour(image, 45, 140, {0xe5, 0x39, 0x35}, "picture, left half");
  expectColour(image, 75, 140, {0x1e, 0x88, 0xe5}, "picture, right half");
  expectColour(image, 85, 140, {255, 255, 255}, "beside the picture");
  expectColour(image, 350, 150, {0x8e, 0x24, 0xaa}, "rounded box");
  expectColour(image, 300, 120, {255, 255, 255}, "rounded box's cut corner");
  expectColour(image, 50, 510, {0xfd, 0xd8, 0x35}, "pad face");
  expectColour(image, 40, 540, {0, 0, 0}, "pad's stroke");
  expectColour(image, 360, 540, {0x00, 0x89, 0x7b}, "ellipse centre");
  expectColour(image, 302, 502, {255, 255, 255}, "outside the ellipse");
  EXPECT_GT(image.darkPixelsIn(40, 300, 440, 340), 100) << "the label's text";
  EXPECT_GT(image.darkPixelsIn(80, 525, 120, 550), 20) << "the pad's label";
}

TEST(WindowScript, WithoutAScreenshotItsPressesAreReplayedInTheLiveWindow) {
  WindowHarness harness;
  const auto script = artifact("window-live.script");
  std::ofstream(script) << "tick 2\ntap 100 540\ntick 1\npress pad\ntick 1\n";
  harness.setup.script = script;
  ASSERT_TRUE(harness.open());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Standing still after the script, the loop would sleep until input.
  while (harness.app->ticks() < 4 && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(harness.app->step());
  }
  EXPECT_EQ(harness.app->ticks(), 4u) << "the script's ticks, at the loop's pace";
  EXPECT_EQ(harness.root().padPresses, 2) << "the tap and the press";
  EXPECT_TRUE(harness.diagnostics.messages.empty());
}

TEST(WindowScreenshot, InterstitialCoversTheWholeWindowWithItsTwoControls) {
  WindowHarness harness;
  ASSERT_TRUE(harness.open());
  for (int i = 0; i < LocalAdNetwork::kLoadDelayTicks; ++i) harness.app->host().stage().tick();
  ASSERT_TRUE(harness.app->host().ads().isInterstitialReady());
  harness.app->host().ads().showInterstitial();
  const auto shot = artifact("window-interstitial.png");
  std::filesystem::remove(shot);
  ASSERT_TRUE(harness.app->saveScreenshot(shot));

  Screenshot image(shot);
  ASSERT_TRUE(image.loaded()) << shot;
  const Rgb backdrop{0x14, 0x1e, 0x2b};
  expectColour(image, 1, 1, backdrop, "where the banner was");
  expectColour(image, 45, 140, backdrop, "over the picture");
  expectColour(image, 478, 798, backdrop, "bottom right corner");
  const auto close = AdOverlay::closeArea(harness.app->window().view());
  expectColour(image, static_cast<int>(close.x) + 2, static_cast<int>(close.y) + 2, {0xf0, 0xf0, 0xf0},
               "close control");
  EXPECT_GT(image.darkPixelsIn(static_cast<int>(close.x), static_cast<int>(close.y),
                               static_cast<int>(close.x + close.w), static_cast<int>(close.y + close.h)),
            30)
      << "the close control's cross";
  const auto leave = AdOverlay::leaveArea(harness.app->window().view());
  expectColour(image, static_cast<int>(leave.x) + 2, static_cast<int>(leave.y) + 2, {0xff, 0xa0, 0x00},
               "the control leaving through the ad");
}

Symbol pictureSymbol(const std::string& name, const std::filesystem::path& file, double width, double height) {
  Symbol symbol;
  symbol.name = name;
  symbol.kind = SymbolKind::Picture;
  symbol.resolvedFile = file;
  symbol.width = width;
  symbol.height = height;
  return symbol;
}

// A PNG's signature and header chunk, claiming `width` x `height`, with
// nothing after: enough for a decoder to start allocating.
void writePngHeader(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  std::ofstream(file, std::ios::binary) << bytes;
}

struct SoftwareTarget {
  SoftwareTarget()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

TEST(PictureTextures, MadeOncePerFileAndAMissingFileIsReportedOnce) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr);
  FakeDiagnostics diagnostics;
  TextureCache cache(target.renderer, diagnostics);
  const std::filesystem::path folder = std::filesystem::path(RS_WINDOW_FIXTURE) / "movies";
  const Symbol marker = pictureSymbol("marker", folder / "marker.png", 40, 40);
  const Symbol lost = pictureSymbol("lost_picture", folder / "no-such-picture.png", 40, 40);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_NE(cache.picture(marker), nullptr);
    EXPECT_EQ(cache.picture(lost), nullptr);
  }
  EXPECT_EQ(cache.loads(), 2);
  ASSERT_EQ(diagnostics.messages.size(), 1u);
  EXPECT_NE(diagnostics.messages[0].find("lost_picture"), std::string::npos) << diagnostics.messages[0];
}

// Each bad file is refused before it is decoded, with a message naming the
// picture and saying why; a FIFO is not waited on.
TEST(PictureTextures, FilesThatAreNoPlainPictureOfTheirDeclaredSizeAreRefused) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr);
  const auto folder = artifact("bad-pictures");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  writePngHeader(folder / "huge.png", 16000, 16000);
  writePngHeader(folder / "wider.png", 41, 40);
  std::ofstream(folder / "text.png") << "not a picture";
  ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  struct Case {
    const char* file;
    double width, height;
    const char* problem;
  };
  const Case cases[] = {
      {"huge.png", 16000, 16000, "its 16000x16000 pixels are more than a picture may have (8192x8192)"},
      {"huge.png", 40, 40, "its 16000x16000 pixels are more than a picture may have"},
      {"wider.png", 40, 40, "its 41x40 pixels are larger than the 40x40 its movie gives it"},
      {"text.png", 40, 40, "not a PNG picture"},
      {"fifo.png", 40, 40, "is a FIFO, not a regular file"},
  };
  ::alarm(20);  // a FIFO that is waited on would stop the test here for good
  for (const Case& c : cases) {
    FakeDiagnostics diagnostics;
    TextureCache cache(target.renderer, diagnostics);
    EXPECT_EQ(cache.picture(pictureSymbol("bad_picture", folder / c.file, c.width, c.height)), nullptr) << c.file;
    ASSERT_EQ(diagnostics.messages.size(), 1u) << c.file;
    const std::string& message = diagnostics.messages[0];
    EXPECT_NE(message.find("picture bad_picture: cannot show " + (folder / c.file).string() + ": " + c.problem),
              std::string::npos)
        << message;
  }
  ::alarm(0);
  std::filesystem::remove_all(folder);
}

TEST(PictureTextures, UndrawnOnesStayUpToTheBudgetThenTheLongestUndrawnGo) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr);
  // Four pictures of half the budget each.
  const int side = static_cast<int>(std::sqrt(TextureCache::kUnusedBudgetBytes / 2 / 4));
  std::vector<Symbol> pictures;
  for (int i = 0; i < 4; ++i) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    const auto file = artifact("budget-picture-" + std::to_string(i) + ".png");
    ASSERT_EQ(IMG_SavePNG(picture, file.string().c_str()), 0);
    SDL_FreeSurface(picture);
    pictures.push_back(pictureSymbol("picture_" + std::to_string(i), file, side, side));
  }
  FakeDiagnostics diagnostics;
  TextureCache cache(target.renderer, diagnostics);
  const auto drawFrame = [&](std::initializer_list<int> shown) {
    for (int i : shown) EXPECT_NE(cache.picture(pictures[static_cast<std::size_t>(i)]), nullptr);
    cache.endFrame();
  };
  drawFrame({0, 3});
  drawFrame({1, 3});
  drawFrame({2, 3});
  EXPECT_EQ(cache.size(), 4u) << "two undrawn fill the budget";
  EXPECT_EQ(cache.loads(), 4);
  drawFrame({3});
  EXPECT_EQ(cache.size(), 3u) << "three undrawn: the longest undrawn went";
  drawFrame({2, 3});
  EXPECT_EQ(cache.loads(), 4) << "a recently undrawn one is drawn again from the cache";
  drawFrame({0, 3});
  EXPECT_EQ(cache.loads(), 5) << "the one let go is loaded again";
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_TRUE(diagnostics.messages.empty());
}

TEST(WindowFrames, StandingStillDrawsNothingAndATextChangeDrawsOnce) {
  WindowHarness harness;
  ASSERT_TRUE(harness.open());
  harness.app->redrawIfChanged();
  const auto drawn = harness.app->framesDrawn();
  const int textRenders = harness.app->renderer().texts().renders();
  for (int i = 0; i < 10; ++i) {
    harness.app->host().stage().tick();
    EXPECT_FALSE(harness.app->redrawIfChanged()) << "tick " << i << " changed nothing shown";
  }
  harness.root().onPad();
  EXPECT_TRUE(harness.app->redrawIfChanged());
  EXPECT_FALSE(harness.app->redrawIfChanged());
  EXPECT_EQ(harness.app->framesDrawn(), drawn + 1);
  EXPECT_EQ(harness.app->renderer().texts().renders(), textRenders + 1) << "only the changed text is rendered anew";
}

}  // namespace
}  // namespace rs::test
