#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lessons/lesson_clip.h"
#include "lessons/lesson_table.h"
#include "platform/clip.h"

namespace rs {

// Opens the ten lessons of one level: its lesson list on frame 1 wires the
// ten lesson buttons; a press constructs a new lesson clip from the picker's
// own movie, adds it on top and moves the picker to frame 15 while the lesson
// runs. The lesson's close button brings the picker back to frame 1. The
// picker classes differ only in their level's lessons of the lesson table.
class LessonPicker : public Clip {
 public:
  // The frame a closing lesson sends its parent to.
  static constexpr int kLessonListFrame = LessonClip::kParentLessonList;
  static constexpr int kLessonOpenFrame = 15;
  // The picker class of level k is entry k - 1.
  static constexpr std::array<std::string_view, kLevels> kClassNames = {"ESP1_17", "ESP2_51", "ESP3_76", "ESP4_100",
                                                                        "ESP5_126"};

  // "btn_lec<n>_rit", n = 1..10.
  static std::string lessonButtonName(int lesson);

  explicit LessonPicker(int level);

  int level() const { return level_; }

 private:
  void enterLessonList();
  void openLesson(int lesson);

  int level_;
};

}  // namespace rs
