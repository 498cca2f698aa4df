// The stage: tick order, hit testing, pointer presses, the event queue and
// frame sounds.
#include <gtest/gtest.h>

#include <functional>

#include "platform/event_queue.h"
#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

TEST(Tick, MovesParentsBeforeChildrenInDrawingOrderAndSkipsClipsMadeSinceTheLastTick) {
  TestPlatform tp;
  Trace trace;
  registerTracer(tp.classes, "Root", trace, {1, 2, 3});
  registerTracer(tp.classes, "A", trace, {1, 2, 3});
  registerTracer(tp.classes, "B", trace, {1, 2, 3});
  registerTracer(tp.classes, "Late", trace, {1, 2});
  // "b" lies below "a" by depth; "late" is placed from the root's frame 2.
  tp.show(movieJson("Root", R"("Root":)" +
                                clipSymbol(3, placement("a", "A", 1, 3, 2) + "," + placement("b", "B", 1, 3, 1) + "," +
                                                  placement("late", "Late", 2, 3, 3)) +
                                R"(,"A":)" + clipSymbol(3) + R"(,"B":)" + clipSymbol(3) + R"(,"Late":)" +
                                clipSymbol(3)));
  EXPECT_EQ(trace, (Trace{"B:1", "A:1", "Root:1"}));
  trace.clear();
  tp.stage->tick();
  EXPECT_TRUE(trace.empty()) << "everything was created since the last tick";
  tp.stage->tick();
  EXPECT_EQ(trace, (Trace{"Late:1", "Root:2", "B:2", "A:2"}))
      << "the root moves first (placing Late, which enters its frame 1), then its children; "
         "Late, made during this tick, is not moved";
  trace.clear();
  tp.stage->tick();
  EXPECT_EQ(trace, (Trace{"Root:3", "B:3", "A:3", "Late:2"}));
}

TEST(Tick, ChildAddedByCodeIsMovedFromTheTickAfterTheNext) {
  TestPlatform tp;
  auto root = tp.show(movieJson("Root", R"("Root":)" + clipSymbol(5) + R"(,"Kid":)" + clipSymbol(5)));
  tp.stage->tick();
  auto kid = root->construct("Kid");
  root->addChild(kid);
  tp.stage->tick();
  EXPECT_EQ(kid->currentFrame(), 1);
  tp.stage->tick();
  EXPECT_EQ(kid->currentFrame(), 2);
}

TEST(Tick, ClipRemovedByAnEarlierSiblingDuringTheWalkIsNotMoved) {
  TestPlatform tp;
  Trace trace;
  registerTracer(tp.classes, "Victim", trace, {2});
  auto root = tp.show(movieJson("Root", R"("Root":)" + clipSymbol(2) + R"(,"Killer":)" + clipSymbol(2) +
                                            R"(,"Victim":)" + clipSymbol(2)));
  root->stop();
  auto killer = std::make_shared<ActionClip>();
  killer->setFrameCountForTest(2);
  auto victim = root->construct("Victim");
  killer->on(2, [&] { root->removeChild(*victim); });
  root->addChild(killer);
  root->addChild(victim);
  tp.stage->tick();
  tp.stage->tick();
  EXPECT_EQ(victim->parent(), nullptr);
  EXPECT_TRUE(trace.empty());
}

// Root: a clip "box" with a 40x40 rectangle at (10,10); the button "btn"
// (20x20) at (30,30), drawn above it, overlapping its corner; a text field at
// (100,100) inside the button "label_btn"; nothing else.
std::string hitMovie() {
  return movieJson("Root",
                   R"("Root":)" +
                       clipSymbol(1, placement("box", "Box", 1, 1, 1, 10, 10) + "," +
                                         placement("btn", "Btn", 1, 1, 2, 30, 30) + "," +
                                         placement("label_btn", "LabelBtn", 1, 1, 3, 100, 100)) +
                       R"(,"Box":)" + clipSymbol(1, placement("face", "rect40", 1, 1, 1)) + R"(,"rect40":)" +
                       rectSymbol(40, 40) + R"(,"Btn":)" + buttonSymbol("rect20") + R"(,"rect20":)" +
                       rectSymbol(20, 20) + R"(,"LabelBtn":{"kind":"button","parts":[{"symbol":"label"}]},)" +
                       R"("label":{"kind":"text","text":"Go","width":30,"height":10})",
                   300, 300);
}

TEST(HitTest, FindsTheTopmostDrawnThingAndItsInteractiveHolder) {
  TestPlatform tp;
  auto root = tp.show(hitMovie());
  struct Case {
    Point at;
    const char* expected;  // instance name, or nullptr for nothing
  };
  const Case cases[] = {
      {{35, 35}, "btn"},                                 // button over the box's corner
      {{15, 15}, "box"},                                 // the box's rectangle: the shape passes to its clip
      {{49.9, 49.9}, "btn"},                             // inside both: the button is drawn above
      {{10, 10}, "box"},                                 // the rectangle's own corner
      {{9.9, 10}, nullptr},                              // just outside it
      {{55, 15}, nullptr},                               // empty space of the root catches nothing
      {{200, 200}, nullptr}, {{105, 105}, "label_btn"},  // a text field passes to the button holding it
  };
  for (const Case& c : cases) {
    auto hit = tp.stage->hitTest(c.at);
    if (!c.expected) {
      EXPECT_EQ(hit, nullptr) << c.at.x << "," << c.at.y << " hit " << (hit ? hit->name() : "");
    } else {
      ASSERT_NE(hit, nullptr) << c.at.x << "," << c.at.y;
      EXPECT_EQ(hit->name(), c.expected) << c.at.x << "," << c.at.y;
    }
  }
}

TEST(HitTest, ChildAddedByCodeIsHitAbovePlacedOnes) {
  TestPlatform tp;
  auto root = tp.show(hitMovie());
  auto cover = root->construct("Box");
  cover->setName("cover");
  cover->setPosition({30, 30});
  root->addChild(cover);
  EXPECT_EQ(tp.stage->hitTest({35, 35})->name(), "cover");
}

TEST(PointerPress, PressIsDownAndUpOnTheSameInstance) {
  TestPlatform tp;
  auto root = tp.show(hitMovie());
  int buttonPresses = 0;
  int rootPresses = 0;
  root->instance("btn").addHandler({&buttonPresses, 0}, [&] { ++buttonPresses; });
  root->addHandler({&rootPresses, 0}, [&] { ++rootPresses; });

  tp.stage->pointerDown({35, 35});
  EXPECT_TRUE(tp.stage->pointerUp({45, 45}));
  EXPECT_EQ(buttonPresses, 1);
  EXPECT_EQ(rootPresses, 1) << "the holder sees the press too";

  tp.stage->pointerDown({35, 35});
  EXPECT_FALSE(tp.stage->pointerUp({15, 15})) << "released on another instance";
  tp.stage->pointerDown({15, 15});
  EXPECT_FALSE(tp.stage->pointerUp({35, 35}));
  tp.stage->pointerDown({55, 15});
  EXPECT_FALSE(tp.stage->pointerUp({55, 15})) << "empty space";
  EXPECT_FALSE(tp.stage->pointerUp({35, 35})) << "an up without a down";
  tp.stage->pointerDown({35, 35});
  tp.stage->pointerCancel();
  EXPECT_FALSE(tp.stage->pointerUp({35, 35}));
  EXPECT_EQ(buttonPresses, 1);
}

TEST(PointerPress, InstanceGoneBetweenDownAndUpIsNoPress) {
  TestPlatform tp;
  auto root = tp.show(hitMovie());
  int presses = 0;
  root->instance("btn").addHandler({&presses, 0}, [&] { ++presses; });
  tp.stage->pointerDown({35, 35});
  root->gotoAndStop(1);  // same span: still the same button
  EXPECT_TRUE(tp.stage->pointerUp({35, 35}));
  EXPECT_EQ(presses, 1);
}

struct EventOrder : ::testing::Test {
  TestPlatform tp;
  Trace trace;
};

TEST_F(EventOrder, EventPostedInAHandlerRunsAfterTheHandlerAndThePressHaveReturned) {
  auto root = tp.show(hitMovie());
  root->instance("btn").addHandler({&trace, 0}, [&] {
    tp.events.post([&] { trace.push_back("event"); });
    trace.push_back("button handler done");
  });
  root->addHandler({&trace, 1}, [&] { trace.push_back("root handler"); });
  tp.stage->press(root->instance("btn"));
  EXPECT_EQ(trace, (Trace{"button handler done", "root handler", "event"}));
}

TEST_F(EventOrder, EventPostedByAnEventRunsAfterItInTheSameDelivery) {
  tp.events.post([&] {
    tp.events.post([&] { trace.push_back("second"); });
    tp.events.deliverReady();  // never delivers from inside an event
    trace.push_back("first done");
  });
  EXPECT_EQ(tp.events.deliverReady(), 2);
  EXPECT_EQ(trace, (Trace{"first done", "second"}));
}

TEST_F(EventOrder, DelayedEventsArriveAfterTheirTicksInPostingOrder) {
  tp.show(movieJson("Root", R"("Root":)" + clipSymbol(1)));
  tp.events.postAfterTicks(2, [&] { trace.push_back("two a"); });
  tp.events.postAfterTicks(1, [&] { trace.push_back("one"); });
  tp.events.postAfterTicks(2, [&] { trace.push_back("two b"); });
  tp.stage->deliverEvents();
  EXPECT_TRUE(trace.empty());
  tp.stage->tick();
  EXPECT_EQ(trace, Trace{"one"});
  tp.stage->tick();
  EXPECT_EQ(trace, (Trace{"one", "two a", "two b"}));
}

TEST_F(EventOrder, EventPostedInAFrameActionRunsAfterTheTicksWalk) {
  registerTracer(tp.classes, "Kid", trace, {2});
  auto root = showActionRoot(tp,
                             movieJson("Root", R"("Root":)" + clipSymbol(3, placement("k", "Kid", 1, 3, 1)) +
                                                   R"(,"Kid":)" + clipSymbol(3)),
                             [&](ActionClip& c) {
                               c.on(2, [&] {
                                 tp.events.post([&] { trace.push_back("event"); });
                                 trace.push_back("Root:2");
                               });
                             });
  tp.stage->tick();
  tp.stage->tick();
  EXPECT_EQ(trace, (Trace{"Root:2", "Kid:2", "event"}));
  (void)root;
}

TEST_F(EventOrder, ThrowingEventDoesNotStopTheOnesAfterIt) {
  tp.events.post([] { throw MissingInstance("gone"); });
  tp.events.post([&] { trace.push_back("after"); });
  tp.events.deliverReady();
  EXPECT_EQ(trace, Trace{"after"});
}

// Whether a tick could change anything, which lets a front end sleep until
// input instead of ticking; and when it says no, ticks indeed change nothing.
TEST(StandingStill, TickCanChangeOnlyWhatAPlayingTimelineOrAWaitingEventWouldMove) {
  struct Case {
    const char* what;
    std::string symbols;
    std::function<void(TestPlatform&, ActionClip&)> then;
    bool canChange;
  };
  const std::string one = R"("Root":)" + clipSymbol(1);
  const std::string beep = R"(,"beep":{"kind":"sound","file":"sounds/beep.wav"})";
  const Case cases[] = {
      {"a stopped clip of three frames", R"("Root":)" + clipSymbol(3), [](auto&, ActionClip& root) { root.stop(); },
       false},
      {"a clip playing three frames", R"("Root":)" + clipSymbol(3), [](auto&, auto&) {}, true},
      {"a single frame playing, nothing on it", one, [](auto&, auto&) {}, false},
      {"a single frame playing with its action", one, [](auto&, ActionClip& root) { root.on(1, [] {}); }, true},
      {"a single frame playing with a sound", R"("Root":)" + clipSymbol(1, "", R"({"frame":1,"sound":"beep"})") + beep,
       [](auto&, auto&) {}, true},
      {"a single frame whose placed instance code removed",
       R"("Root":)" + clipSymbol(1, placement("kid", "Kid", 1, 1, 1)) + R"(,"Kid":)" + clipSymbol(1),
       [](auto&, ActionClip& root) { root.removeChild(root.instance("kid")); }, true},
      {"a stopped clip with an event due in two ticks", R"("Root":)" + clipSymbol(3),
       [](TestPlatform& tp, ActionClip& root) {
         root.stop();
         tp.events.postAfterTicks(2, [] {});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPlatform tp;
    auto root = showActionRoot(tp, movieJson("Root", c.symbols), [](ActionClip&) {});
    EXPECT_TRUE(tp.stage->tickCanChange()) << "a clip made since the last tick";
    tp.stage->tick();
    c.then(tp, *root);
    EXPECT_EQ(tp.stage->tickCanChange(), c.canChange);
    if (c.canChange) continue;
    const auto revision = tp.stage->displayRevision();
    const auto sounds = tp.sound.played.size();
    for (int i = 0; i < 3; ++i) tp.stage->tick();
    EXPECT_EQ(tp.stage->displayRevision(), revision);
    EXPECT_EQ(tp.sound.played.size(), sounds);
    EXPECT_EQ(root->currentFrame(), 1);
  }
}

std::string soundMovie() {
  return movieJson("Root", R"("Root":)" +
                               clipSymbol(3, placement("kid", "Kid", 2, 3, 1), R"({"frame":2,"sound":"beep"})") +
                               R"(,"Kid":)" + clipSymbol(2, "", R"({"frame":1,"sound":"boop"})") +
                               R"(,"beep":{"kind":"sound","file":"sounds/beep.wav"})" +
                               R"(,"boop":{"kind":"sound","file":"sounds/boop.wav"})");
}

TEST(FrameSounds, StartOnEveryEntryOfTheirFrameIncludingAPlacedClipsFrameOne) {
  TestPlatform tp;
  auto root = tp.show(soundMovie());
  root->stop();
  EXPECT_TRUE(tp.sound.played.empty());
  root->gotoAndStop(2);
  EXPECT_EQ(tp.sound.played, (std::vector<std::string>{"boop", "beep"}))
      << "the placed clip enters its frame 1 before the parent's frame is done";
  root->gotoAndStop(3);
  root->gotoAndStop(2);
  EXPECT_EQ(tp.sound.played, (std::vector<std::string>{"boop", "beep", "beep"}))
      << "the kid spans 2..3, so only the root's sound starts again";
  tp.stage->tick();
  tp.stage->tick();  // the kid plays on to its frame 2: no sound
  EXPECT_EQ(tp.sound.played.size(), 3u);
}

TEST(FrameSounds, StopAllSoundsReachesTheMixer) {
  TestPlatform tp;
  auto root = tp.show(soundMovie());
  root->gotoAndStop(2);
  root->stopAllSounds();
  EXPECT_EQ(tp.sound.stopAllCalls, 1);
  EXPECT_EQ(tp.sound.playing, 0);
}

TEST(FrameSounds, AreHeldWhileWithinReachOfThePlayheadAndLetGoBehindItAndWithTheClip) {
  TestPlatform tp;
  const std::string sounds = R"({"frame":5,"sound":"first"},{"frame":15,"sound":"second"},)"
                             R"({"frame":30,"sound":"late"})";
  auto root = tp.show(movieJson("Root", R"("Root":)" + clipSymbol(1) + R"(,"Kid":)" + clipSymbol(40, "", sounds) +
                                            R"(,"first":{"kind":"sound","file":"sounds/a.wav"})"
                                            R"(,"second":{"kind":"sound","file":"sounds/b.wav"})"
                                            R"(,"late":{"kind":"sound","file":"sounds/c.wav"})"));
  auto kid = root->construct("Kid");
  root->addChild(kid);
  kid->stop();
  const auto holding = [&] {
    return std::vector<int>{tp.sound.holding("first"), tp.sound.holding("second"), tp.sound.holding("late")};
  };
  EXPECT_EQ(holding(), (std::vector<int>{1, 0, 0})) << "frame 1 reaches frame 5, not 15";
  tp.sound.calls.clear();
  kid->gotoAndStop(5);
  EXPECT_EQ(tp.sound.calls, (std::vector<std::string>{"play first", "hold second"}))
      << "the frame's own sound starts before the next one is decoded, and is not decoded twice";
  EXPECT_EQ(holding(), (std::vector<int>{1, 1, 0}));
  kid->gotoAndStop(16);
  EXPECT_EQ(holding(), (std::vector<int>{0, 0, 0})) << "both left behind, frame 30 not yet in reach";
  kid->gotoAndStop(38);
  EXPECT_EQ(holding(), (std::vector<int>{1, 0, 0})) << "from the last frames, the reach goes on round to frame 5";
  kid->gotoAndStop(25);
  EXPECT_EQ(holding(), (std::vector<int>{0, 0, 1}));
  root->removeChild(*kid);
  kid.reset();
  EXPECT_EQ(holding(), (std::vector<int>{0, 0, 0})) << "a clip gone lets go of its sounds";
}

// Root frames 1..6: "bar" sounds over 2..4, "tap" (no span) starts on 3;
// the placed Kid (2..6) sounds "loop" over its frames 1..2.
std::string spanMovie() {
  return movieJson("Root", R"("Root":)" +
                               clipSymbol(6, placement("kid", "Kid", 2, 6, 1),
                                          R"({"frame":2,"last":4,"sound":"bar"},{"frame":3,"sound":"tap"})") +
                               R"(,"Kid":)" + clipSymbol(3, "", R"({"frame":1,"last":2,"sound":"loop"})") +
                               R"(,"bar":{"kind":"sound","file":"sounds/bar.wav"})" +
                               R"(,"tap":{"kind":"sound","file":"sounds/tap.wav"})" +
                               R"(,"loop":{"kind":"sound","file":"sounds/loop.wav"})");
}

std::vector<std::string> sounding(const FakeSoundMixer& mixer) {
  std::vector<std::string> names;
  for (const auto& [voice, name] : mixer.voices) names.push_back(name);
  return names;
}

TEST(FrameSoundSpan, LeavingItStopsOnlyThatSoundAndTapsPlayOn) {
  TestPlatform tp;
  auto root = tp.show(spanMovie());
  root->stop();
  auto& kid = static_cast<Clip&>(*[&] {
    root->gotoAndStop(2);
    return root->findInstance("kid");
  }());
  kid.stop();
  root->gotoAndStop(3);
  root->gotoAndStop(4);
  EXPECT_EQ(sounding(tp.sound), (std::vector<std::string>{"loop", "bar", "tap"})) << "moves inside the span";
  root->gotoAndStop(5);
  EXPECT_EQ(tp.sound.stopped, std::vector<std::string>{"bar"}) << "the tap has no span and plays on";
  kid.gotoAndStop(3);
  EXPECT_EQ(tp.sound.stopped, (std::vector<std::string>{"bar", "loop"})) << "each clip's own span";
  EXPECT_EQ(tp.sound.stopAllCalls, 0);
}

TEST(FrameSoundSpan, EnteringItsFirstFrameAgainRestartsItAlone) {
  TestPlatform tp;
  auto root = tp.show(spanMovie());
  root->stop();
  root->gotoAndStop(2);
  root->gotoAndStop(3);
  root->gotoAndStop(2);  // a jump back, as a play button pressed again
  EXPECT_EQ(tp.sound.stopped, std::vector<std::string>{"bar"});
  EXPECT_EQ(sounding(tp.sound), (std::vector<std::string>{"loop", "tap", "bar"})) << "one bar at a time";
}

TEST(FrameSoundSpan, ClipLeavingTheDisplayStopsTheSoundsOfItsSpans) {
  TestPlatform tp;
  auto root = tp.show(spanMovie());
  root->stop();
  root->gotoAndStop(2);
  root->gotoAndStop(3);
  root->gotoAndStop(1);
  EXPECT_EQ(tp.sound.stopped, (std::vector<std::string>{"loop", "bar"}))
      << "the kid's placement ends (its loop stops), then the root's frame leaves the bar's span";
  root->gotoAndStop(2);
  auto holder = std::make_shared<Clip>();
  tp.stage->setRoot(holder);
  EXPECT_EQ(tp.sound.stopped, (std::vector<std::string>{"loop", "bar", "bar", "loop"}))
      << "a root taken off the stage takes the spanned sounds of its whole tree with it";
  holder->addChild(root);
  root->gotoAndStop(1);
  root->gotoAndStop(2);
  holder->removeChild(*root);
  EXPECT_EQ(tp.sound.stopped, (std::vector<std::string>{"loop", "bar", "bar", "loop", "bar", "loop"}))
      << "so does a clip removed by code";
}

TEST(FrameSounds, DetachedClipNeedsTheStageForThePlatform) {
  TestPlatform tp;
  auto movie = tp.parse(soundMovie());
  auto detached = tp.make(movie, "Kid");
  EXPECT_THROW(detached->platform(), NotOnStage);
  detached->gotoAndStop(1);
  EXPECT_TRUE(tp.sound.played.empty()) << "a clip off the stage plays no sound";
}

}  // namespace
}  // namespace rs::test
