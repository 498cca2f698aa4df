#pragma once

#include <string>

#include "course/lesson_table.h"
#include "platform/clip.h"

namespace rs {

// Opens the ten lessons of one level: its lesson list on frame 1 wires the
// ten lesson buttons; a press constructs a new lesson clip from the picker's
// own movie, adds it on top and moves the picker to frame 15 while the lesson
// runs. The lesson's close button brings the picker back to frame 1. The
// picker classes differ only in their row of the lesson table.
class LessonPicker : public Clip {
 public:
  static constexpr int kLessonListFrame = 1;
  static constexpr int kLessonOpenFrame = 15;

  // "btn_lec<n>_rit", n = 1..10.
  static std::string lessonButtonName(int lesson);

  const LessonRow& lessons() const { return lessons_; }

 protected:
  explicit LessonPicker(const LessonRow& lessons);

 private:
  void enterLessonList();
  void openLesson(int lesson);

  const LessonRow& lessons_;
};

}  // namespace rs
