#include "frontends/sdl/ad_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/movie.h"
#include "frontends/sdl/view_transform.h"
#include "sim/local_ad_network.h"

namespace rs {

namespace {

// A smart banner is 50 units high on a phone-sized stage.
constexpr double kBannerHeight = 50;
constexpr double kCloseSize = 44;
constexpr Color kBannerFill{0x2e, 0x7d, 0x32, 0xff};
constexpr Color kBackdrop{0x14, 0x1e, 0x2b, 0xff};
constexpr Color kCloseFill{0xf0, 0xf0, 0xf0, 0xff};
constexpr Color kLeaveFill{0xff, 0xa0, 0x00, 0xff};
constexpr Color kWhite{0xff, 0xff, 0xff, 0xff};
constexpr Color kInk{0x20, 0x20, 0x20, 0xff};

}  // namespace

AdOverlay::AdOverlay(SDL_Renderer* renderer, Diagnostics& diagnostics, LocalAdNetwork& network,
                     const std::filesystem::path& fontFolder)
    : renderer_(renderer), network_(network), texts_(renderer, diagnostics, fontFolder), shapes_(renderer) {}

int AdOverlay::drawState() const { return (network_.bannerShown() ? 1 : 0) | (network_.interstitialShowing() ? 2 : 0); }

AdOverlay::Area AdOverlay::bannerArea(const ViewTransform& view) {
  return {0, 0, static_cast<double>(view.pixelWidth()), std::round(kBannerHeight * view.scale())};
}

AdOverlay::Area AdOverlay::closeArea(const ViewTransform& view) {
  const double size = std::round(kCloseSize * view.scale());
  const double margin = std::round(12 * view.scale());
  return {view.pixelWidth() - size - margin, margin, size, size};
}

AdOverlay::Area AdOverlay::leaveArea(const ViewTransform& view) {
  const double w = std::round(260 * view.scale());
  const double h = std::round(64 * view.scale());
  return {std::round((view.pixelWidth() - w) / 2), std::round(view.pixelHeight() * 0.62), w, h};
}

AdOverlay::Control AdOverlay::controlAt(Point pixel, const ViewTransform& view) const {
  if (network_.interstitialShowing()) {
    if (closeArea(view).contains(pixel)) return Control::Close;
    if (leaveArea(view).contains(pixel)) return Control::Leave;
    return Control::Backdrop;
  }
  if (network_.bannerShown() && bannerArea(view).contains(pixel)) return Control::Banner;
  return Control::None;
}

bool AdOverlay::pointerDown(Point pixel, const ViewTransform& view) {
  pressed_ = controlAt(pixel, view);
  return pressed_ != Control::None;
}

bool AdOverlay::pointerUp(Point pixel, const ViewTransform& view) {
  const Control down = pressed_;
  pressed_ = Control::None;
  const Control up = controlAt(pixel, view);
  if (down == Control::None && up != Control::Backdrop && up != Control::Close && up != Control::Leave) {
    return false;
  }
  if (down == up && up == Control::Close) network_.dismissInterstitial();
  if (down == up && up == Control::Leave) network_.leaveThroughInterstitial();
  return true;
}

void AdOverlay::draw(const ViewTransform& view) {
  if (network_.interstitialShowing()) {
    drawInterstitial(view);
  } else if (network_.bannerShown()) {
    drawBanner(view);
  }
  texts_.endFrame();
}

void AdOverlay::fill(const Area& area, Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect rect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                 static_cast<float>(area.h)};
  SDL_RenderFillRectF(renderer_, &rect);
}

void AdOverlay::label(const std::string& text, const Area& area, double points, const ViewTransform& view,
                      Color color) {
  Symbol style;
  style.name = "ad label";
  style.fontSize = points;
  style.bold = true;
  style.color = color;
  style.align = TextAlign::Center;
  TextTexture made = texts_.text(text, style, static_cast<int>(std::lround(points * view.scale())),
                                 static_cast<int>(area.w), view.pixelHeight());
  if (!made.texture) return;
  SDL_FRect place{static_cast<float>(std::round(area.x + (area.w - made.width) / 2)),
                  static_cast<float>(std::round(area.y + (area.h - made.height) / 2)), static_cast<float>(made.width),
                  static_cast<float>(made.height)};
  SDL_RenderCopyF(renderer_, made.texture, nullptr, &place);
}

void AdOverlay::drawBanner(const ViewTransform& view) {
  const Area banner = bannerArea(view);
  fill(banner, kBannerFill);
  label("Test ad: LocalAds banner", banner, 16, view, kWhite);
}

void AdOverlay::drawInterstitial(const ViewTransform& view) {
  fill({0, 0, static_cast<double>(view.pixelWidth()), static_cast<double>(view.pixelHeight())}, kBackdrop);
  const Area title{0, view.pixelHeight() * 0.3, static_cast<double>(view.pixelWidth()), 80 * view.scale()};
  label("Test ad: LocalAds interstitial", title, 22, view, kWhite);

  const Area leave = leaveArea(view);
  fill(leave, kLeaveFill);
  label("Visit the advertiser", leave, 18, view, kInk);

  const Area close = closeArea(view);
  fill(close, kCloseFill);
  Symbol cross;
  cross.shape = ShapeKind::Line;
  cross.stroke = kInk;
  cross.strokeWidth = 4;
  const double inset = close.w * 0.28;
  cross.width = (close.w - 2 * inset) / view.scale();
  cross.height = (close.h - 2 * inset) / view.scale();
  shapes_.paint(cross, {close.x + inset, close.y + inset}, view.scale());
  cross.height = -cross.height;
  shapes_.paint(cross, {close.x + inset, close.y + close.h - inset}, view.scale());
}

}  // namespace rs
