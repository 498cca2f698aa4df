#pragma once

#include <string>
#include <vector>

#include "tools/content/lesson_source.h"

namespace rs::content {

// What a lesson's material must keep to read as a music teacher would write
// it, checked by rule on the sources:
//   distinct bars   at least kMinimumDistinctBars different bars of its 25;
//   overlap         no two lessons share more than a third of the distinct
//                   bars the two hold together;
//   rests           every 4/4 bar spells its rests as standard notation does;
//   answer steps    the meter's step rule marks four counted moments in it;
//   note spacing    no note stands closer than kMinimumNoteGapPixels to the
//                   ink before it in the bar's picture;
//   legend          every value a bar uses (dots, rests and triplets apart)
//                   stands in the lesson's legend;
//   count-in        the meter's full count-in wherever every bar then fits
//                   the listening wait, otherwise the meter's short one;
//   ties            every tie crosses a beat;
// and over the course, lesson by lesson in order:
//   figures         each lesson names the figures it brings, or those it
//                   reads again (a level's review names none);
//   new figure      a lesson's figures appear in no earlier lesson;
//   figure share    and in at least half its exercises;
//   reads           a figure read again was brought by an earlier lesson
//                   and stands in two exercises at least;
//   review          a level's review holds every figure its level brought,
//                   each in two exercises at least, and all its meters;
//   untaught        a value or meter no earlier lesson used stands in one
//                   of the lesson's own figures.
class LessonRules {
 public:
  static constexpr int kMinimumDistinctBars = 12;
  static constexpr double kMinimumNoteGapPixels = 8.0;

  // One line per problem, naming the lesson, the exercise and the rule.
  static std::vector<std::string> problems(const LessonSource& lesson, int barWidth, int barHeight);
  static std::vector<std::string> overlapProblems(const std::vector<LessonSource>& lessons);
  // The order of the material over the lessons of the course, in order.
  static std::vector<std::string> courseProblems(const std::vector<LessonSource>& lessons);
  // Throws ContentError with every problem of every lesson.
  static void require(const std::vector<LessonSource>& lessons, int barWidth, int barHeight);

  // The figures the rules bound, for the course's notes.
  struct Figures {
    int fewestDistinctBars = 0;
    double largestOverlap = 0;   // shared bars over the bars two lessons hold together
    double smallestNoteGap = 0;  // pixels
  };
  static Figures figures(const std::vector<LessonSource>& lessons, int barWidth, int barHeight);

  // Each lesson's figures, how many of its exercises show each, and where
  // in the lessons given it is first shown.
  struct FigureRow {
    int level = 0;
    int number = 0;
    std::string figure;
    int shown = 0;
    std::string firstShown;  // "3.4 ex 1", or "" where no lesson shows it
  };
  static std::vector<FigureRow> figureTable(const std::vector<LessonSource>& lessons);
};

}  // namespace rs::content
