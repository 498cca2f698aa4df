#pragma once

#include <string>

#include "lessons/lesson_clip.h"
#include "tools/content/lesson_source.h"
#include "tools/content/timeline.h"
#include "tools/content/ui_kit.h"

namespace rs::content {

// The one layout every lesson shares, filled from its rhythm data:
//   1        blank lesson background (plays into 2)
//   2        start screen: title, note values, tempo and meter, play, close
//   10e-5    waiting frame of exercise e: the bar sounds (count-in and bar)
//            while an ABDE_277 listening indicator counts down and then
//            advances the lesson
//   10e-4..  answer steps 1..4: the bar with that count marked and the
//   10e-1    answer pad clip_<e>_<s> (an answer clip: one tap scores and steps)
//   10e..    the bar again while the lesson plays on into the next exercise
//   255      not passed: the score, the pass mark and how to go on; 256..269 the same
//   270      the pass screen
// btn_cerrar stands 2..270, btn_regresar 5..270, btn_error 6..254 and
// score_txt 6..270, each as one placement.
class LessonLayout {
 public:
  static constexpr int kFrames = LessonClip::kPassScreen;
  static constexpr int kLastErrorFrame = LessonClip::kEndFrame - 1;
  // The bar's picture on the waiting frames and answer steps.
  static constexpr int kBarWidth = 440;
  static constexpr int kBarHeight = 180;

  explicit LessonLayout(UiKit& kit) : kit_(kit) {}
  void build(const LessonSource& lesson);

  // The bar's notation and sound, shared with the sample clips; a lesson
  // draws all its bars at one staff space (0: the bar's own), and
  // `countSpace` sizes the counts (0: by the staff space drawn).
  static std::string notation(MovieBuilder& builder, const music::Bar& bar, const std::string& barText, int width,
                              int height, double staffSpace = 0, double countSpace = 0);
  // An answer step's highlight band of a bar picture that size: a small
  // picture to stand under the bar's notation, offset by (x, y) from it.
  struct Highlight {
    std::string picture;
    int x = 0;
    int y = 0;
  };
  static Highlight highlight(MovieBuilder& builder, const music::Bar& bar, int step, int width, int height,
                             double staffSpace = 0);
  static std::string barSound(MovieBuilder& builder, const music::Bar& bar, const std::string& barText, int tempo,
                              int countInClicks);

 private:
  void frame(Timeline& t, const LessonSource& lesson);
  void startScreen(Timeline& t, const LessonSource& lesson);
  void exercise(Timeline& t, const LessonSource& lesson, int e);
  void endScreens(Timeline& t);
  std::string legend(const LessonSource& lesson);

  UiKit& kit_;
};

}  // namespace rs::content
