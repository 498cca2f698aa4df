/*
 * Routes left-button and finger events, converted to drawable pixels, to the ad overlay or the
 * stage. A press is remembered in active_ with its pointer and its taker; only the same pointer's
 * release ends it, and losing window focus drops it.
 */
#include "frontends/sdl/sdl_input.h"

#include <SDL.h>

#include "frontends/sdl/ad_overlay.h"
#include "frontends/sdl/sdl_window.h"
#include "platform/stage.h"

namespace rs {

bool SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes up from touches are read as the touches.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      Point pixel = window_.windowToPixels(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) down(pixel, Source::Mouse, 0);
      else up(pixel, Source::Mouse, 0);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      Point pixel = window_.touchToPixels(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) down(pixel, Source::Finger, event.tfinger.fingerId);
      else up(pixel, Source::Finger, event.tfinger.fingerId);
      return true;
    }
    case SDL_WINDOWEVENT:
      // A release outside a window that lost focus never arrives.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel();
      return false;
    default: return false;
  }
}

void SdlInput::down(Point pixel, Source source, std::int64_t finger) {
  if (active_) return;
  const ViewTransform view = window_.view();
  bool onOverlay = overlay_.pointerDown(pixel, view);
  active_ = Active{source, finger, onOverlay};
  if (!onOverlay) stage_.pointerDown(view.toStage(pixel));
}

void SdlInput::up(Point pixel, Source source, std::int64_t finger) {
  // A release that does not match the held press changes nothing: if finger 2 lifts while finger 1
  // is down, finger 1's own release still completes.
  if (!active_ || active_->source != source || active_->finger != finger) return;
  const Active was = *active_;
  // Cleared before anything is delivered, so every path below leaves room for the next press.
  active_.reset();
  const ViewTransform view = window_.view();
  if (was.onOverlay) {
    overlay_.pointerUp(pixel, view);
    return;
  }
  // An interstitial that opened while the pointer was down takes the release.
  if (overlay_.pointerUp(pixel, view)) {
    // The stage saw this press go down, so it is told that the press ended without completing.
    stage_.pointerCancel();
    return;
  }
  if (stage_.pointerUp(view.toStage(pixel))) ++presses_;
}

void SdlInput::cancel() {
  // Only a stage press is passed on as cancelled; one the overlay took is just forgotten.
  if (active_ && !active_->onOverlay) stage_.pointerCancel();
  active_.reset();
}

}  // namespace rs
