#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display_object.h"
#include "platform/platform.h"

namespace rs {

class Clip;
class EventQueue;

// Runs one display tree: the frame loop's tick, the event queue and press
// dispatch. The desktop front end and the headless driver both drive a Stage.
class Stage {
 public:
  explicit Stage(Platform platform);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Platform& platform() { return platform_; }
  EventQueue& events() { return platform_.events; }

  // Shows `root` as the main timeline: it enters its frame 1 at once.
  void setRoot(std::shared_ptr<Clip> root);
  Clip* root() const { return root_.get(); }
  std::shared_ptr<Clip> rootShared() const { return root_; }

  // One tick: every playing clip that was not created since the last tick
  // moves one frame on, parents before children; then due events run.
  void tick();
  // False when the next tick would change nothing: no event waits for a
  // tick and no clip on display can move (see Clip::tickCanChange). A
  // front end may then wait for input instead of ticking.
  bool tickCanChange() const;
  // Delivers events that are ready (between ticks).
  void deliverEvents();

  // A press on `target`: its handlers, then those of every clip holding it,
  // up to the root. Delivers the events the handlers caused afterwards.
  void press(DisplayObject& target);
  // Pointer input in stage coordinates; a press is down and up on the same
  // instance. Returns true when the up completed a press.
  void pointerDown(Point p);
  bool pointerUp(Point p);
  void pointerCancel() { pressedTarget_.reset(); }

  // The topmost interactive object drawn under `p`, or null.
  std::shared_ptr<DisplayObject> hitTest(Point p) const;
  // The topmost object of that name in the tree, or null.
  std::shared_ptr<DisplayObject> findTopmost(std::string_view name) const;

  // Changes whenever something on display changed.
  std::uint64_t displayRevision() const;

 private:
  void dropRoot();
  void advanceTree(const std::shared_ptr<DisplayObject>& node);

  Platform platform_;
  std::shared_ptr<Clip> root_;
  std::weak_ptr<DisplayObject> pressedTarget_;
};

}  // namespace rs
