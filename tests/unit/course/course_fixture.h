#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course/course_classes.h"
#include "tests/fakes/fakes.h"

namespace rs::test {

// Symbols most fixtures need: a button ("btn") and a clip pressed as a whole
// ("box_clip"), both drawn by a 20x20 square.
inline std::string pressableSymbols() {
  return R"("square":{"kind":"shape","shape":"rect","width":20,"height":20,"fill":"#808080"},)"
         R"("btn":{"kind":"button","parts":[{"symbol":"square"}]},)"
         R"("box_clip":)" +
         clipSymbol(1, placement("", "square", 1, 1, 1));
}

// A parent clip that records every frame it enters. It stops on frame 1 and
// plays on `playFrame` (0: never), like a lesson's waiting and play frames.
class RecordingParent : public Clip {
 public:
  static constexpr int kFrames = 12;
  explicit RecordingParent(int playFrame = 0) {
    for (int frame = 1; frame <= kFrames; ++frame) {
      bindFrame(frame, [this, frame, playFrame] {
        entered.push_back(frame);
        if (frame == 1) stop();
        if (frame == playFrame) play();
      });
    }
  }
  // Entries after the first one, at placement.
  std::vector<int> steps() const { return {entered.begin() + 1, entered.end()}; }
  std::vector<int> entered;
};

class CourseTest : public ::testing::Test {
 protected:
  CourseTest() { registerCourseClasses(tp.classes); }

  // Shows a movie whose main timeline is a RecordingParent.
  RecordingParent& showParent(const std::string& json, int playFrame = 0) {
    tp.classes.add("Parent", [playFrame] { return std::make_shared<RecordingParent>(playFrame); });
    root = tp.show(json);
    return static_cast<RecordingParent&>(*root);
  }

  void press(Clip& holder, const std::string& name) {
    DisplayObject* target = holder.findInstance(name);
    ASSERT_NE(target, nullptr) << name << " is not on frame " << holder.currentFrame();
    tp.stage->press(*target);
  }

  template <typename T = Clip>
  T& child(Clip& holder, const std::string& name) {
    DisplayObject* found = holder.findInstance(name);
    EXPECT_NE(found, nullptr) << name;
    auto* typed = dynamic_cast<T*>(found);
    if (!typed) throw std::runtime_error(name + " is missing or of another class");
    return *typed;
  }

  // Ticks until `clip` stands on `frame`; false if it never gets there.
  bool tickUntil(const Clip& clip, int frame, int limit = 200) {
    for (int i = 0; i < limit && clip.currentFrame() != frame; ++i) tp.stage->tick();
    return clip.currentFrame() == frame;
  }

  void ticks(int count) {
    for (int i = 0; i < count; ++i) tp.stage->tick();
  }

  TestPlatform tp;
  std::shared_ptr<Clip> root;
};

}  // namespace rs::test
