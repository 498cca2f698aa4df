#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handler_key.h"

namespace rs {

class Clip;
class Stage;
class StateReport;
class Movie;
struct Symbol;

enum class DisplayKind { Clip, Button, Text, Picture, Shape, Loader };

struct Point {
  double x = 0;
  double y = 0;
};

// A node of the display tree. Children are kept in drawing order: placed
// instances by depth, then children added by code in the order added.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using Handler = std::function<void()>;

  explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  DisplayKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // The symbol this object was made from; null for objects made by code
  // without one (a loader, a bare clip in a test).
  const Symbol* symbol() const { return symbol_; }
  const std::shared_ptr<const Movie>& movie() const { return movie_; }
  void setSymbol(std::shared_ptr<const Movie> movie, const Symbol* symbol);
  std::string className() const;

  // The language its placement names, or empty.
  const std::string& language() const { return language_; }
  void setLanguage(std::string language) { language_ = std::move(language); }
  // The language of the road this object stands on: its own, or that of
  // the nearest object holding it that names one; empty when none does.
  std::string_view roadLanguage() const;

  Point position() const { return position_; }
  void setPosition(Point p);

  DisplayObject* parent() const { return parent_; }
  Clip* parentClip() const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  bool contains(const DisplayObject& other) const;

  // The stage this object is shown on, or null when it is not in the tree.
  Stage* stage() const;

  // Press handlers, run in the order wired. Wiring a key again does nothing.
  void addHandler(HandlerKey key, Handler handler);
  bool hasHandlers() const { return !handlers_.empty(); }
  std::size_t handlerCount() const { return handlers_.size(); }
  std::vector<Handler> handlersSnapshot() const;

  // The area this object draws itself, in its own coordinates; empty for
  // containers, which only draw their children.
  virtual bool hasOwnArea() const { return false; }
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }
  // Clips and buttons receive presses; pictures, shapes and texts pass them
  // to the object holding them.
  virtual bool isInteractive() const { return false; }

  // Whether this object is in a stage's display tree.
  bool isOnStage() const { return onStage_; }
  // Called once each time this object joins a stage's display tree and once
  // each time it leaves it, however it came or went: set as the root, placed,
  // added by code, loaded, or inside a subtree that joined or left. A node
  // hears of it before the children it already holds.
  virtual void onEnterStage() {}
  virtual void onExitStage() {}

  // Extra fields for the headless driver's `state` dump.
  virtual void reportState(StateReport&) const {}

  // Placed instances know the placement that made them; children added by
  // code have none.
  bool isPlacedChild() const { return placedIndex_ >= 0; }
  int placementIndex() const { return placedIndex_; }

  // Bumped on every change that alters what is drawn anywhere below.
  std::uint64_t revision() const { return revision_; }

 protected:
  void markChanged();
  // Adds `child` as a placed child at `depth`, for now after every other
  // child; orderPlacedChildren then puts each at its place. A frame's
  // instances arrive one after another, each entering the stage at once,
  // and are ordered once at the end, so that placing n instances costs
  // about n log n, not n squared.
  void appendPlacedChild(std::shared_ptr<DisplayObject> child, int depth);
  // Placed children ordered by depth, below every child added by code,
  // which keep their order.
  void orderPlacedChildren();
  // Takes each of `leaving` that is still a child out of the tree, each
  // hearing of it while it can still reach the stage; one pass over the
  // children for them all.
  void detachChildren(const std::vector<std::shared_ptr<DisplayObject>>& leaving);
  void appendCodeChild(std::shared_ptr<DisplayObject> child);
  bool detachChild(const DisplayObject& child);
  void setPlacementIndex(int index) { placedIndex_ = index; }
  // Tells this object and everything below it that they joined or left.
  void enterStage();
  void exitStage();

  // The stage, for the tree's root only.
  void setOwningStage(Stage* stage) { owningStage_ = stage; }

 private:
  friend class Stage;
  friend class Clip;
  struct WiredHandler {
    HandlerKey key;
    Handler run;
  };

  DisplayKind kind_;
  std::string name_;
  std::string language_;
  std::shared_ptr<const Movie> movie_;  // keeps symbol_ alive
  const Symbol* symbol_ = nullptr;
  Point position_;
  DisplayObject* parent_ = nullptr;
  std::vector<std::shared_ptr<DisplayObject>> children_;
  std::vector<WiredHandler> handlers_;
  int placedDepth_ = 0;
  int placedIndex_ = -1;  // index of the placement in the parent's timeline; -1 if added by code
  Stage* owningStage_ = nullptr;
  bool onStage_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace rs
