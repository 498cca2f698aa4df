#include "platform/display_object.h"

#include <algorithm>
#include <unordered_set>

#include "platform/clip.h"
#include "platform/movie.h"

namespace rs {

DisplayObject::~DisplayObject() {
  for (auto& child : children_) child->parent_ = nullptr;
}

void DisplayObject::setSymbol(std::shared_ptr<const Movie> movie, const Symbol* symbol) {
  movie_ = std::move(movie);
  symbol_ = symbol;
}

std::string DisplayObject::className() const {
  if (symbol_) return symbol_->name;
  switch (kind_) {
    case DisplayKind::Clip: return "Clip";
    case DisplayKind::Button: return "Button";
    case DisplayKind::Text: return "TextField";
    case DisplayKind::Picture: return "Picture";
    case DisplayKind::Shape: return "Shape";
    case DisplayKind::Loader: return "Loader";
  }
  return "DisplayObject";
}

void DisplayObject::setPosition(Point p) {
  position_ = p;
  markChanged();
}

Clip* DisplayObject::parentClip() const {
  if (parent_ && parent_->kind() == DisplayKind::Clip) return static_cast<Clip*>(parent_);
  return nullptr;
}

bool DisplayObject::contains(const DisplayObject& other) const {
  for (const DisplayObject* node = &other; node; node = node->parent_) {
    if (node == this) return true;
  }
  return false;
}

std::string_view DisplayObject::roadLanguage() const {
  for (const DisplayObject* node = this; node; node = node->parent_) {
    if (!node->language_.empty()) return node->language_;
  }
  return {};
}

Stage* DisplayObject::stage() const {
  const DisplayObject* node = this;
  while (node->parent_) node = node->parent_;
  return node->owningStage_;
}

void DisplayObject::addHandler(HandlerKey key, Handler handler) {
  for (const auto& wired : handlers_) {
    if (wired.key == key) return;
  }
  handlers_.push_back({key, std::move(handler)});
}

std::vector<DisplayObject::Handler> DisplayObject::handlersSnapshot() const {
  std::vector<Handler> snapshot;
  snapshot.reserve(handlers_.size());
  for (const auto& wired : handlers_) snapshot.push_back(wired.run);
  return snapshot;
}

void DisplayObject::markChanged() {
  for (DisplayObject* node = this; node; node = node->parent_) ++node->revision_;
}

void DisplayObject::appendPlacedChild(std::shared_ptr<DisplayObject> child, int depth) {
  child->parent_ = this;
  child->placedDepth_ = depth;
  children_.push_back(child);
  markChanged();
  if (onStage_) child->enterStage();
}

void DisplayObject::orderPlacedChildren() {
  auto codeChildren = std::stable_partition(children_.begin(), children_.end(),
                                            [](const auto& child) { return child->isPlacedChild(); });
  std::stable_sort(children_.begin(), codeChildren,
                   [](const auto& a, const auto& b) { return a->placedDepth_ < b->placedDepth_; });
}

void DisplayObject::detachChildren(const std::vector<std::shared_ptr<DisplayObject>>& leaving) {
  for (const auto& child : leaving) {
    if (child->parent_ == this) child->exitStage();
  }
  std::unordered_set<const DisplayObject*> gone;
  for (const auto& child : leaving) {
    if (child->parent_ == this) gone.insert(child.get());
  }
  if (gone.empty()) return;
  std::erase_if(children_, [&gone](const auto& child) { return gone.count(child.get()) > 0; });
  for (const auto& child : leaving) {
    if (gone.count(child.get())) child->parent_ = nullptr;
  }
  markChanged();
}

void DisplayObject::appendCodeChild(std::shared_ptr<DisplayObject> child) {
  if (child->parent_) child->parent_->detachChild(*child);
  child->parent_ = this;
  child->placedIndex_ = -1;
  children_.push_back(child);
  markChanged();
  if (onStage_) child->enterStage();
}

bool DisplayObject::detachChild(const DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&child](const auto& existing) { return existing.get() == &child; });
  if (it == children_.end()) return false;
  std::shared_ptr<DisplayObject> leaving = *it;
  // It hears of leaving while it can still reach the stage.
  leaving->exitStage();
  it = std::find(children_.begin(), children_.end(), leaving);
  if (it == children_.end()) return false;
  leaving->parent_ = nullptr;
  children_.erase(it);
  markChanged();
  return true;
}

// What a node does on arrival can change its children (a clip places its
// first frame's instances, which arrive on their own): the walk goes over
// the children as they stand afterwards, and each node hears it once.
void DisplayObject::enterStage() {
  if (onStage_) return;
  onStage_ = true;
  auto keepAlive = shared_from_this();
  onEnterStage();
  std::vector<std::shared_ptr<DisplayObject>> kids = children_;
  for (const auto& child : kids) {
    if (child->parent_ == this && onStage_) child->enterStage();
  }
}

void DisplayObject::exitStage() {
  if (!onStage_) return;
  onStage_ = false;
  auto keepAlive = shared_from_this();
  onExitStage();
  std::vector<std::shared_ptr<DisplayObject>> kids = children_;
  for (const auto& child : kids) {
    if (child->parent_ == this && !onStage_) child->exitStage();
  }
}

}  // namespace rs
