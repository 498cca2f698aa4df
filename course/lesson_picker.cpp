#include "course/lesson_picker.h"

#include "platform/diagnostics.h"
#include "platform/platform.h"

namespace rs {

std::string LessonPicker::lessonButtonName(int lesson) { return "btn_lec" + std::to_string(lesson) + "_rit"; }

LessonPicker::LessonPicker(int level) : level_(level) { bindFrame<&LessonPicker::enterLessonList>(kLessonListFrame); }

void LessonPicker::enterLessonList() {
  stop();
  for (int lesson = 1; lesson <= kLessonsPerLevel; ++lesson) {
    wire<&LessonPicker::openLesson>(lessonButtonName(lesson), lesson);
  }
}

void LessonPicker::openLesson(int lesson) {
  const std::string_view className = lessonClass(level_, lesson).className;
  auto clip = construct(className);
  if (!clip) {
    // Broken content: leave the list showing rather than an empty frame 15.
    platform().diagnostics.report(this->className() + ": the movie has no clip symbol '" + std::string(className) +
                                  "' for " + lessonButtonName(lesson));
    return;
  }
  addChild(clip);
  gotoAndStop(kLessonOpenFrame);
}

}  // namespace rs
