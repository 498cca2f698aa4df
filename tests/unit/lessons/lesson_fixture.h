#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lessons/lesson_clip.h"
#include "platform/clip.h"
#include "tests/fakes/fakes.h"

namespace rs::test {

// Stands in for a lesson picker: frame 1 is its lesson list, where it stops;
// it stays on frame 15 while a lesson is open.
class PickerStub : public Clip {
 public:
  PickerStub() {
    bindFrame(1, [this] {
      stop();
      ++lessonListEntries;
      if (onLessonList) onLessonList();
    });
  }
  int lessonListEntries = 0;
  std::function<void()> onLessonList;
};

struct Span {
  int first;
  int last;
};

// Where the fixture lesson places its named instances. The defaults are a
// lesson laid out as the lesson clip expects; tests change one span to show
// one road.
struct LessonLayout {
  std::optional<Span> playButton = Span{2, 2};
  std::optional<Span> closeButton = Span{2, 270};
  std::optional<Span> backButton = Span{5, 5};
  std::optional<Span> errorButton = Span{6, 254};
  std::optional<Span> scoreText = Span{6, 270};
  // Answer targets (exercise, step) left out of the timeline.
  std::set<std::pair<int, int>> missingTargets;
};

// A small movie: the main timeline "picker" and one 270-frame lesson symbol
// per class name, every answer target a plain button on its own answer step.
// `extraSymbols` joins further symbols ("name":{...},...).
std::string lessonMovie(const std::vector<std::string>& lessonClasses, const LessonLayout& layout = {},
                        const std::string& main = "picker", const std::string& extraSymbols = "");

// The lesson class names of levels 1 to 5, as the content names them.
std::string lessonClassName(int lesson, int level);

class LessonTest : public ::testing::Test {
 protected:
  LessonTest();

  // Shows a fixture movie whose main timeline is the stand-in picker.
  void load(const LessonLayout& layout = {}, const std::vector<std::string>& classes = {"mc_rit_1", "mc_rit_3"});
  // What a lesson button does: construct, add to the picker, picker to 15.
  // Then ticks until the lesson rests on its start screen.
  std::shared_ptr<LessonClip> open(const std::string& className = "mc_rit_3");

  void tick(int count = 1);
  // Ticks while the lesson plays (a bounded number of times).
  void settle();
  // Presses the named placed instance of the lesson on its current frame.
  void press(std::string_view name, int times = 1);
  // From the start screen: the play button, then one-frame advances (and
  // playback where a play frame sets it going) until `frame` is reached.
  void playTo(int frame);
  // One-frame advances (and playback) until the lesson reaches `frame` or
  // passes it.
  void stepTo(int frame);
  bool lessonIsChildOfPicker() const;
  std::string scoreTextShown() const;

  TestPlatform platform;
  std::shared_ptr<PickerStub> picker;
  std::shared_ptr<LessonClip> lesson;
};

}  // namespace rs::test
