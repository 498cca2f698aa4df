// Wiring press handlers, press dispatch up the tree, and clips removing
// themselves while their own code runs.
#include <gtest/gtest.h>

#include "platform/button.h"
#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

// Root (3 frames) holds "holder" (a Holder clip) over frames 1..2; the
// holder holds the button "btn".
std::string nestedMovie() {
  return movieJson("Root", R"("Root":)" + clipSymbol(3, placement("holder", "Holder", 1, 2, 1)) + R"(,"Holder":)" +
                               clipSymbol(1, placement("btn", "Btn", 1, 1, 1)) + R"(,"Btn":)" + buttonSymbol("box") +
                               R"(,"box":)" + rectSymbol(20, 20));
}

struct PressTest : ::testing::Test {
  void SetUp() override {
    tp.classes.add<PressClip>("Root");
    tp.classes.add<PressClip>("Holder");
    root = std::static_pointer_cast<PressClip>(tp.show(nestedMovie()));
    holder = static_cast<PressClip*>(&root->instance("holder"));
  }
  DisplayObject& button() { return holder->instance("btn"); }
  TestPlatform tp;
  std::shared_ptr<PressClip> root;
  PressClip* holder = nullptr;
};

TEST_F(PressTest, WiringTheSameHandlerTwiceGivesOneHandler) {
  holder->wireOnPress("btn");
  holder->wireOnPress("btn");
  tp.stage->press(button());
  EXPECT_EQ(holder->presses, std::vector<std::string>{"press"});
  EXPECT_EQ(button().handlerCount(), 1u);
}

TEST_F(PressTest, SameMethodWithAnotherArgumentIsAnotherHandler) {
  holder->wireOnPressWith("btn", 1);
  holder->wireOnPressWith("btn", 2);
  holder->wireOnPressWith("btn", 1);
  tp.stage->press(button());
  EXPECT_EQ(holder->presses, (std::vector<std::string>{"press 1", "press 2"}));
}

TEST_F(PressTest, WiringAMissingInstanceThrowsMissingInstance) {
  EXPECT_THROW(holder->wireOnPress("btn_absent"), MissingInstance);
}

TEST_F(PressTest, PressReachesTheInstanceThenEachHolderUpToTheRoot) {
  std::vector<std::string> order;
  button().addHandler({&order, 1}, [&] { order.push_back("btn"); });
  holder->shared_from_this()->addHandler({&order, 2}, [&] { order.push_back("holder"); });
  root->addHandler({&order, 3}, [&] { order.push_back("root"); });
  tp.stage->press(button());
  EXPECT_EQ(order, (std::vector<std::string>{"btn", "holder", "root"}));
}

TEST_F(PressTest, MissingInstanceEndsOnlyThatHandler) {
  std::vector<std::string> order;
  button().addHandler({&order, 1}, [&] {
    order.push_back("first");
    holder->instance("btn_absent");
    order.push_back("not reached");
  });
  button().addHandler({&order, 2}, [&] { order.push_back("second"); });
  root->addHandler({&order, 3}, [&] { order.push_back("root"); });
  tp.stage->press(button());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "root"}));
}

TEST_F(PressTest, HandlerMovingTheHolderOffItsSpanStillReachesTheRoot) {
  std::vector<std::string> order;
  button().addHandler({&order, 1}, [&] { root->gotoAndStop(3); });  // removes the holder
  root->addHandler({&order, 2}, [&] { order.push_back("root"); });
  std::weak_ptr<DisplayObject> weakHolder = holder->weak_from_this();
  tp.stage->press(button());
  EXPECT_EQ(order, std::vector<std::string>{"root"});
  EXPECT_TRUE(weakHolder.expired()) << "the removed holder is freed once the press is over";
}

// A clip added by code whose button removes the clip from its parent, then
// goes on using the clip's own members.
class SelfRemover : public ActionClip {
 public:
  void close() {
    parentClip()->removeChild(*this);
    closed = true;
    stop();
    gotoAndStop(totalFrames());
  }
  void wireClose() { wire<&SelfRemover::close>("btn"); }
  bool closed = false;
};

TEST(SelfRemoval, ClipRemovingItselfInItsOwnHandlerIsSafeAndFreedAfterwards) {
  TestPlatform tp;
  tp.classes.add<SelfRemover>("Holder");
  auto root = tp.show(nestedMovie());
  auto removable = std::static_pointer_cast<SelfRemover>(root->construct("Holder"));
  root->addChild(removable);
  removable->wireClose();
  DisplayObject& btn = removable->instance("btn");
  std::weak_ptr<DisplayObject> weak = removable;
  removable.reset();

  bool rootReached = false;
  root->addHandler({&rootReached, 0}, [&] { rootReached = true; });
  tp.stage->press(btn);
  EXPECT_TRUE(weak.expired()) << "freed once the handler has returned";
  EXPECT_TRUE(rootReached) << "the press runs up the holders it had when it began";
  ASSERT_EQ(root->children().size(), 1u);
  EXPECT_EQ(root->children()[0]->name(), "holder");
}

TEST(SelfRemoval, ClipRemovingItselfInItsOwnFrameActionIsSafe) {
  TestPlatform tp;
  Trace trace;
  tp.classes.add("Leaver", [&trace] {
    auto clip = std::make_shared<ActionClip>();
    ActionClip* self = clip.get();
    clip->on(2, [self, &trace] {
      self->parentClip()->removeChild(*self);
      self->stop();
      self->gotoAndStop(3);
      trace.push_back("left at " + std::to_string(self->currentFrame()));
    });
    return clip;
  });
  auto root = tp.show(movieJson("Root", R"("Root":)" + clipSymbol(5) + R"(,"Leaver":)" + clipSymbol(3)));
  auto leaver = root->construct("Leaver");
  root->addChild(leaver);
  std::weak_ptr<Clip> weak = leaver;
  leaver.reset();
  tp.stage->tick();  // created since the last tick
  tp.stage->tick();  // Leaver enters frame 2 and removes itself during the walk
  EXPECT_EQ(trace, std::vector<std::string>{"left at 3"});
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(root->children().empty());
  tp.stage->tick();
}

TEST(SelfRemoval, PlacedClipMovingItsParentOffItsOwnSpanIsSafe) {
  TestPlatform tp;
  tp.classes.add("Mover", [] {
    auto clip = std::make_shared<ActionClip>();
    ActionClip* self = clip.get();
    clip->on(2, [self] {
      self->parentClip()->nextFrame();  // the parent's next frame no longer places this clip
      self->stop();
    });
    return clip;
  });
  auto root = tp.show(movieJson("Root", R"("Root":)" + clipSymbol(3, placement("m", "Mover", 1, 1, 1)) +
                                            R"(,"Mover":)" + clipSymbol(3)));
  root->stop();
  tp.stage->tick();
  tp.stage->tick();
  EXPECT_EQ(root->currentFrame(), 2);
  EXPECT_EQ(root->findInstance("m"), nullptr);
}

TEST(SelfRemoval, RemovingAChildThatIsNotThereDoesNothing) {
  TestPlatform tp;
  auto root = tp.show(movieJson("Root", R"("Root":)" + clipSymbol(2)));
  auto stranger = std::make_shared<Clip>();
  root->removeChild(*stranger);
  EXPECT_TRUE(root->children().empty());
}

}  // namespace
}  // namespace rs::test
