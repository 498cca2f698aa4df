// Placed instances reconciled on frame entry, and children added by code.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

// Root: 8 frames. "kid" on depth 1 spans 1..3, then again 5..6 after a gap;
// "other" on depth 2 spans 1..8 and is drawn above "kid".
std::string spansMovie() {
  return movieJson("Root", R"("Root":)" +
                               clipSymbol(8, placement("kid", "Kid", 1, 3, 1) + "," + placement("kid", "Kid", 5, 6, 1) +
                                                 "," + placement("other", "Kid", 1, 8, 2)) +
                               R"(,"Kid":)" + clipSymbol(4) + R"(,"btn":)" + buttonSymbol("box") + R"(,"box":)" +
                               rectSymbol(10, 10));
}

struct PlacementTest : ::testing::Test {
  void SetUp() override { tp.classes.add<PressClip>("Root"); }
  std::shared_ptr<PressClip> show() { return std::static_pointer_cast<PressClip>(tp.show(spansMovie())); }
  std::shared_ptr<DisplayObject> kid(Clip& root) {
    DisplayObject* found = root.findInstance("kid");
    return found ? found->shared_from_this() : nullptr;
  }
  TestPlatform tp;
};

// `count` boxes placed on frame 1 of a two-frame clip, listed from the
// deepest to the shallowest, so each would go in front of the ones before.
std::string manyBoxesMovie(int count) {
  std::string placements;
  for (int depth = count; depth >= 1; --depth) {
    if (!placements.empty()) placements += ",";
    placements += placement("b" + std::to_string(depth), "box", 1, 1, depth);
  }
  return movieJson("Root", R"("Root":)" + clipSymbol(2, placements) + R"(,"box":)" + rectSymbol(1, 1));
}

TEST(ManyPlacements, AreDrawnInDepthOrderBelowCodeChildrenHoweverTheyAreListed) {
  TestPlatform tp;
  auto root = tp.show(manyBoxesMovie(50));
  root->addChild(std::make_shared<Clip>());
  root->gotoAndStop(2);
  root->gotoAndStop(1);
  const auto& children = root->children();
  ASSERT_EQ(children.size(), 51u);
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(children[i]->name(), "b" + std::to_string(i + 1));
  EXPECT_FALSE(children.back()->isPlacedChild()) << "the child added by code stays on top";
}

// Each frame change removes and places every box; sixteen times the boxes
// should cost about sixteen times the time, where a cost of n squared gives
// 256. Both sizes are too many boxes for the processor's nearer caches, so
// that the smaller does not run from them alone, and each round takes long
// enough for the clock. The rounds of both sizes alternate and the best of
// each counts, so that other work on the machine weighs on both alike.
TEST(ManyPlacements, CostAboutTheirNumberToPlaceAndRemove) {
  TestPlatform smallPlatform, largePlatform;
  auto small = smallPlatform.show(manyBoxesMovie(2000));
  auto large = largePlatform.show(manyBoxesMovie(32000));
  auto secondsOfACycle = [](Clip& root) {
    const auto start = std::chrono::steady_clock::now();
    root.gotoAndStop(2);
    root.gotoAndStop(1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double bestSmall = 1e9, bestLarge = 1e9;
  for (int round = 0; round < 7; ++round) {
    bestSmall = std::min(bestSmall, secondsOfACycle(*small));
    bestLarge = std::min(bestLarge, secondsOfACycle(*large));
  }
  EXPECT_LT(bestLarge / bestSmall, 100.0) << bestSmall << " s for 2000, " << bestLarge << " s for 32000";
}

TEST_F(PlacementTest, InstanceStaysTheSameObjectWithItsHandlersAcrossItsSpan) {
  auto root = show();
  auto first = kid(*root);
  ASSERT_TRUE(first);
  root->wireOnPress("kid");
  for (int frame : {2, 3, 1, 3}) {
    root->gotoAndStop(frame);
    EXPECT_EQ(kid(*root), first) << "frame " << frame;
  }
  EXPECT_EQ(first->handlerCount(), 1u);
}

TEST_F(PlacementTest, NewSpanAfterAGapIsANewObjectWithoutHandlers) {
  auto root = show();
  auto first = kid(*root);
  root->wireOnPress("kid");
  root->gotoAndStop(4);
  EXPECT_EQ(root->findInstance("kid"), nullptr);
  EXPECT_THROW(root->instance("kid"), MissingInstance);
  EXPECT_EQ(first->parent(), nullptr);
  root->gotoAndStop(5);
  auto second = kid(*root);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->hasHandlers());
}

TEST_F(PlacementTest, JumpingOutOfASpanAndBackRenewsTheInstance) {
  auto root = show();
  auto first = kid(*root);
  root->wireOnPress("kid");
  root->gotoAndStop(8);
  root->gotoAndStop(2);
  auto again = kid(*root);
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_FALSE(again->hasHandlers());
}

TEST_F(PlacementTest, InstanceSpanningEveryFrameSurvivesTheWrapToFrameOne) {
  auto root = show();
  auto other = root->findInstance("other");
  root->gotoAndPlay(8);
  tp.stage->tick();
  tp.stage->tick();
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_EQ(root->findInstance("other"), other);
}

TEST_F(PlacementTest, PlacedChildrenAreDrawnByDepth) {
  auto root = show();
  root->gotoAndStop(5);  // "kid" enters after "other" but lies below it
  ASSERT_EQ(root->children().size(), 2u);
  EXPECT_EQ(root->children()[0]->name(), "kid");
  EXPECT_EQ(root->children()[1]->name(), "other");
}

TEST_F(PlacementTest, NewlyPlacedClipStartsAtItsFrameOnePlayingAndEntersItBeforeTheParentsAction) {
  Trace trace;
  registerTracer(tp.classes, "Kid", trace, {1});
  auto movie = tp.parse(spansMovie());
  auto root = std::make_shared<ActionClip>();
  root->attachTimeline(movie, movie->find("Root"), &tp.classes);
  root->traceFrames(trace, "Root", {1, 5});
  tp.stage->setRoot(root);
  EXPECT_EQ(trace, (Trace{"Kid:1", "Kid:1", "Root:1"}));

  trace.clear();
  root->gotoAndStop(5);
  EXPECT_EQ(trace, (Trace{"Kid:1", "Root:5"}));
  auto& placed = static_cast<Clip&>(root->instance("kid"));
  EXPECT_EQ(placed.currentFrame(), 1);
  EXPECT_TRUE(placed.isPlaying());
}

// Root: actions on frames 1 to 3 and a chime on frame 3; "mover" is placed
// on frame 2 only, and its frame-1 action advances its parent.
TEST(FrameEntry, PlacedClipMovingItsParentOnArrivalLeavesEachFrameEnteredOnce) {
  TestPlatform tp;
  Trace trace;
  tp.classes.add("Mover", [&trace] {
    auto mover = std::make_shared<ActionClip>();
    mover->on(1, [self = mover.get(), &trace] {
      trace.push_back("Mover:1");
      self->parentClip()->nextFrame();
    });
    return mover;
  });
  auto root = showActionRoot(
      tp,
      movieJson("Root", R"("Root":)" +
                            clipSymbol(4, placement("mover", "Mover", 2, 2, 1), R"({"frame":3,"sound":"chime"})") +
                            R"(,"Mover":)" + clipSymbol(2) + R"(,"chime":{"kind":"sound","file":"sounds/chime.wav"})"),
      [&](ActionClip& c) {
        c.traceFrames(trace, "Root", {1, 2, 3});
      });
  trace.clear();
  root->gotoAndStop(2);
  EXPECT_EQ(trace, (Trace{"Mover:1", "Root:2", "Root:3"}))
      << "the parent's move waits until the frame it is entering has run its action";
  EXPECT_EQ(tp.sound.played, std::vector<std::string>{"chime"});
  EXPECT_EQ(root->currentFrame(), 3);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(root->findInstance("mover"), nullptr);
}

// Frame 2 places "mover", which advances its parent on arrival, then
// "bomb", whose class cannot be made.
TEST(FrameEntry, APlacementThatThrowsDropsTheMovesAskedForBeforeIt) {
  TestPlatform tp;
  tp.classes.add("Mover", [] {
    auto mover = std::make_shared<ActionClip>();
    mover->on(1, [self = mover.get()] { self->parentClip()->nextFrame(); });
    return mover;
  });
  tp.classes.add("Bomb", []() -> std::shared_ptr<Clip> { throw std::runtime_error("cannot be made"); });
  auto root = showActionRoot(tp,
                             movieJson("Root", R"("Root":)" +
                                                   clipSymbol(4, placement("mover", "Mover", 2, 2, 1) + "," +
                                                                     placement("bomb", "Bomb", 2, 2, 2)) +
                                                   R"(,"Mover":)" + clipSymbol(2) + R"(,"Bomb":)" + clipSymbol(1)),
                             [](ActionClip&) {});
  EXPECT_THROW(root->gotoAndStop(2), std::runtime_error);
  root->gotoAndStop(3);
  EXPECT_EQ(root->currentFrame(), 3) << "no move left over from the failed entry of frame 2";
}

TEST_F(PlacementTest, PlacedClipOfARegisteredClassIsThatClass) {
  tp.classes.add<PressClip>("Kid");
  auto root = show();
  EXPECT_NE(dynamic_cast<PressClip*>(&root->instance("kid")), nullptr);
  EXPECT_EQ(root->instance("kid").className(), "Kid");
}

TEST_F(PlacementTest, ChildAddedByCodeSurvivesTheParentsMovesAboveThePlacedOnes) {
  auto root = show();
  auto added = root->construct("Kid");
  ASSERT_TRUE(added);
  root->addChild(added);
  EXPECT_EQ(added->currentFrame(), 1);
  EXPECT_TRUE(added->hasStarted());
  for (int frame : {4, 5, 8, 1}) {
    root->gotoAndStop(frame);
    EXPECT_EQ(added->parent(), root.get()) << "frame " << frame;
    EXPECT_EQ(root->children().back(), added) << "drawn above the placed instances on frame " << frame;
  }
  EXPECT_EQ(root->findInstance(""), nullptr) << "a code child is not a placed instance";
}

TEST_F(PlacementTest, ClipsAddedToADetachedClipStartWhenItJoinsTheStage) {
  Trace trace;
  registerTracer(tp.classes, "Kid", trace, {1});
  auto root = show();
  trace.clear();
  auto holder = root->construct("Kid");
  auto inner = root->construct("Kid");
  holder->addChild(inner);
  EXPECT_FALSE(inner->hasStarted()) << "off the stage a clip has not arrived yet";
  EXPECT_TRUE(trace.empty());
  root->addChild(holder);
  EXPECT_TRUE(holder->hasStarted());
  EXPECT_TRUE(inner->hasStarted());
  EXPECT_EQ(trace, (Trace{"Kid:1", "Kid:1"}));
}

TEST_F(PlacementTest, ChildrenAddedByCodeAreDrawnInTheOrderAdded) {
  auto root = show();
  auto a = root->construct("Kid");
  auto b = root->construct("Kid");
  root->addChild(a);
  root->addChild(b);
  root->gotoAndStop(5);
  const auto& kids = root->children();
  ASSERT_GE(kids.size(), 2u);
  EXPECT_EQ(kids[kids.size() - 2], a);
  EXPECT_EQ(kids.back(), b);
}

TEST_F(PlacementTest, ConstructOfAnUnknownSymbolGivesNothing) {
  auto root = show();
  EXPECT_EQ(root->construct("NoSuchClass"), nullptr);
  EXPECT_EQ(root->construct("box"), nullptr) << "a shape is not a clip";
}

}  // namespace
}  // namespace rs::test
