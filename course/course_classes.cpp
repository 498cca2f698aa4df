#include "course/course_classes.h"

#include <memory>
#include <string>

#include "course/advance_clip.h"
#include "course/step_counter_clip.h"
#include "course/answer_clip.h"
#include "course/more_panel.h"
#include "course/course_menu.h"
#include "course/instructions_clip.h"
#include "course/lesson_picker.h"
#include "course/sample_clip.h"
#include "platform/class_registry.h"

namespace rs {

void registerCourseClasses(ClassRegistry& registry) {
  registry.add<CourseMenu>(std::string(CourseMenu::kClassName));

  for (int level = 1; level <= kLevels; ++level) {
    registry.add(std::string(LessonPicker::kClassNames[static_cast<std::size_t>(level - 1)]),
                 [level] { return std::make_shared<LessonPicker>(level); });
  }

  registry.add<AdvanceClip>(std::string(AdvanceClip::kClassName));
  registry.add<StepCounterClip>(std::string(StepCounterClip::kClassName));
  for (const AnswerClip::AnswerClass& answer : AnswerClip::kClasses) {
    char letter = answer.letter;
    registry.add(std::string(answer.className), [letter] { return std::make_shared<AnswerClip>(letter); });
  }

  registry.add<InstructionsClip>(std::string(InstructionsClip::kClassName));
  for (std::string_view name : SampleClip::kClassNames) registry.add<SampleClip>(std::string(name));
  registry.add<MorePanel>(std::string(MorePanel::kClassName));
}

}  // namespace rs
