#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/movie.h"

namespace rs::content {

// Checks a parsed movie against what the clip classes expect of their
// authored content: the named instances on the frames where the code wires
// them, the spans that keep a wired instance working, something that moves
// every waiting frame and answer step of a lesson on, nothing that advances
// a lesson on frames 255 to 259, and the bottom strip left to the
// launcher's start button. Each problem names the lesson or clip, the frame
// and the instance.
class ContentValidator {
 public:
  explicit ContentValidator(const Movie& movie) : movie_(movie) {}

  // Every check that applies to this movie (launcher or content movie).
  std::vector<std::string> problems();
  // Throws ContentError listing the problems, if there are any.
  void require();

  void checkLesson(const Symbol& lesson);
  void checkLauncher(const Symbol& launcher);
  void checkCourseMenu(const Symbol& menu);
  void checkPicker(const Symbol& picker);
  void checkAdvanceClips();
  void checkAnswerClip(const Symbol& clip, char letter);
  void checkInstructions(const Symbol& clip);
  void checkSample(const Symbol& clip, const std::vector<int>& namedSteps);
  void checkMorePanel(const Symbol& clip);
  const std::vector<std::string>& found() const { return problems_; }

 private:
  void report(const std::string& owner, int frame, const std::string& problem);
  const Symbol* symbolOf(const Placement& placement) const;
  const Placement* standing(const Symbol& clip, const std::string& name, int frame) const;
  // The instance that must stand on `frame` as one of `kinds`; reports
  // and returns null when it does not.
  const Placement* need(const std::string& owner, const Symbol& clip, const std::string& name, int frame,
                        std::vector<SymbolKind> kinds);
  bool advancesParent(const Placement& placement) const;
  double bottom(const std::string& symbol);
  void checkBottomStrip(const std::string& owner, const Symbol& clip);
  void checkLessonSteps(const std::string& owner, const Symbol& lesson, const Placement* errorButton);
  void checkTempoMark(const std::string& owner, const Symbol& lesson);
  void checkBarPictures(const std::string& owner, const Symbol& lesson);
  void checkLessonEnd(const std::string& owner, const Symbol& lesson, const Placement* errorButton);
  void checkCourseClasses();

  const Movie& movie_;
  std::vector<std::string> problems_;
  std::map<std::string, double> bottoms_;
};

}  // namespace rs::content
