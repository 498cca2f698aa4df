#include "platform/stage.h"

#include "platform/clip.h"
#include "platform/diagnostics.h"
#include "platform/event_queue.h"
#include "platform/interrupted.h"
#include "platform/printable_text.h"

namespace rs {

namespace {

bool insideOwnArea(const DisplayObject& node, Point local) {
  return node.hasOwnArea() && local.x >= 0 && local.y >= 0 && local.x < node.width() && local.y < node.height();
}

// Searches children from the topmost down; returns the deepest interactive
// holder of the topmost drawn thing under `local`.
std::shared_ptr<DisplayObject> hitIn(const std::shared_ptr<DisplayObject>& node, Point local,
                                     const std::shared_ptr<DisplayObject>& holder) {
  const auto& kids = node->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const auto& child = *it;
    Point inChild{local.x - child->position().x, local.y - child->position().y};
    auto childHolder = child->isInteractive() ? child : holder;
    if (auto found = hitIn(child, inChild, childHolder)) return found;
  }
  if (insideOwnArea(*node, local)) return holder;
  return nullptr;
}

bool subtreeCanChange(const DisplayObject& node) {
  if (node.kind() == DisplayKind::Clip && static_cast<const Clip&>(node).tickCanChange()) return true;
  for (const auto& child : node.children()) {
    if (subtreeCanChange(*child)) return true;
  }
  return false;
}

void findNamed(const std::shared_ptr<DisplayObject>& node, std::string_view name,
               std::shared_ptr<DisplayObject>& topmost) {
  if (node->name() == name) topmost = node;
  for (const auto& child : node->children()) findNamed(child, name, topmost);
}

}  // namespace

Stage::Stage(Platform platform) : platform_(platform) {
  platform_.events.setErrorSink([this](const std::string& error) { platform_.diagnostics.report(error); });
}

Stage::~Stage() {
  platform_.events.setErrorSink(nullptr);
  dropRoot();
}

void Stage::setRoot(std::shared_ptr<Clip> root) {
  dropRoot();
  root_ = std::move(root);
  if (!root_) return;
  root_->setOwningStage(this);
  root_->enterStage();
  deliverEvents();
}

void Stage::dropRoot() {
  if (!root_) return;
  root_->exitStage();
  root_->setOwningStage(nullptr);
}

void Stage::tick() {
  if (root_) {
    std::shared_ptr<DisplayObject> root = root_;
    advanceTree(root);
  }
  platform_.events.onTick();
  deliverEvents();
}

void Stage::advanceTree(const std::shared_ptr<DisplayObject>& node) {
  if (node->kind() == DisplayKind::Clip) static_cast<Clip&>(*node).advanceOnTick();
  // The children as they stand after the parent moved; one removed on the
  // way by an earlier sibling is skipped.
  std::vector<std::shared_ptr<DisplayObject>> kids = node->children();
  for (const auto& child : kids) {
    if (child->parent() == node.get()) advanceTree(child);
  }
}

bool Stage::tickCanChange() const {
  if (platform_.events.hasDelayed() || platform_.events.hasReady()) return true;
  return root_ && subtreeCanChange(*root_);
}

void Stage::deliverEvents() { platform_.events.deliverReady(); }

void Stage::press(DisplayObject& target) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* node = &target; node; node = node->parent()) {
    if (auto strong = node->weak_from_this().lock()) chain.push_back(std::move(strong));
  }
  for (const auto& node : chain) {
    for (const auto& handler : node->handlersSnapshot()) {
      runGuarded(handler, [this, &node](const char* error) {
        platform_.diagnostics.report(node->className() + " '" + printableText(node->name()) +
                                     "': press handler ended by an error: " + error);
      });
    }
  }
  deliverEvents();
}

void Stage::pointerDown(Point p) { pressedTarget_ = hitTest(p); }

bool Stage::pointerUp(Point p) {
  auto down = pressedTarget_.lock();
  pressedTarget_.reset();
  if (!down) return false;
  auto up = hitTest(p);
  if (up != down) return false;
  press(*up);
  return true;
}

std::shared_ptr<DisplayObject> Stage::hitTest(Point p) const {
  if (!root_) return nullptr;
  std::shared_ptr<DisplayObject> root = root_;
  Point local{p.x - root->position().x, p.y - root->position().y};
  return hitIn(root, local, root);
}

std::shared_ptr<DisplayObject> Stage::findTopmost(std::string_view name) const {
  std::shared_ptr<DisplayObject> topmost;
  if (root_) findNamed(root_, name, topmost);
  return topmost;
}

std::uint64_t Stage::displayRevision() const { return root_ ? root_->revision() : 0; }

}  // namespace rs
