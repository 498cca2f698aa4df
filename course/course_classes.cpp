#include "course/course_classes.h"

#include <memory>
#include <string>

#include "course/a1_225.h"
#include "course/abde_277.h"
#include "course/answer_clip.h"
#include "course/clipmascosasespcopy_5.h"
#include "course/course_menu.h"
#include "course/espinstr_1_18.h"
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

  registry.add<A1_225>(std::string(A1_225::kClassName));
  registry.add<ABDE_277>(std::string(ABDE_277::kClassName));
  for (const AnswerClip::AnswerClass& answer : AnswerClip::kClasses) {
    char letter = answer.letter;
    registry.add(std::string(answer.className), [letter] { return std::make_shared<AnswerClip>(letter); });
  }

  registry.add<ESPINSTR_1_18>(std::string(ESPINSTR_1_18::kClassName));
  for (std::string_view name : SampleClip::kClassNames) registry.add<SampleClip>(std::string(name));
  registry.add<CLIPMASCOSASESPcopy_5>(std::string(CLIPMASCOSASESPcopy_5::kClassName));
}

}  // namespace rs
