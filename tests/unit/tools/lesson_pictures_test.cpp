// The lessons' pictures as this build wrote them: each exercise shows one
// picture of its bar over all its frames, and each answer step marks its span
// with a small band under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lessons/lesson_clip.h"

namespace rs::content {
namespace {

using nlohmann::json;

struct Placed {
  const json& placement;
  const json& picture;
  double left() const { return placement.value("x", 0.0); }
  double top() const { return placement.value("y", 0.0); }
  double right() const { return left() + picture["width"].get<double>(); }
  double bottom() const { return top() + picture["height"].get<double>(); }
  bool inside(const Placed& outer) const {
    return left() >= outer.left() && top() >= outer.top() && right() <= outer.right() && bottom() <= outer.bottom();
  }
};

// The pictures placed on the lesson's timeline over exactly frames first..last.
std::vector<Placed> picturesOver(const json& symbols, const json& lesson, int first, int last) {
  std::vector<Placed> found;
  for (const json& placement : lesson["placements"]) {
    const json& symbol = symbols[placement["symbol"].get<std::string>()];
    if (symbol["kind"] == "picture" && placement["first"] == first && placement["last"] == last) {
      found.push_back({placement, symbol});
    }
  }
  return found;
}

TEST(BuiltContent, EveryAnswerStepMarksItsSpanWithABandUnderTheExercisesOneBarPicture) {
  std::ifstream in(std::filesystem::path(RS_BUILT_MOVIES) / "course.json");
  ASSERT_TRUE(in) << "course.json was not built";
  const json course = json::parse(in);
  const json& symbols = course["symbols"];
  for (const auto& [name, lesson] : symbols.items()) {
    const bool lessonClass = name.rfind("mc_rit_", 0) == 0 && name.find('/') == std::string::npos;
    if (!lessonClass) continue;
    for (int e = 1; e <= LessonClip::kExercises; ++e) {
      const int first = LessonClip::waitingFrame(e), last = LessonClip::waitingFrame(e + 1) - 1;
      const auto wholeExercise = picturesOver(symbols, lesson, first, last);
      for (int s = 1; s <= LessonClip::kAnswerSteps; ++s) {
        SCOPED_TRACE(name + " exercise " + std::to_string(e) + " step " + std::to_string(s));
        const int frame = LessonClip::answerStepFrame(e, s);
        const auto band = picturesOver(symbols, lesson, frame, frame);
        ASSERT_EQ(band.size(), 1u) << "one picture of its own on the step: its band";
        bool underABar = false;
        for (const Placed& bar : wholeExercise) {
          underABar |= band[0].inside(bar) && band[0].placement["depth"] < bar.placement["depth"] &&
                       bar.picture["width"] > band[0].picture["width"];
        }
        EXPECT_TRUE(underABar) << "the band lies within and under a picture standing over the whole exercise";
      }
    }
  }
}

}  // namespace
}  // namespace rs::content
