#pragma once

#include <array>
#include <string>

// What the end-to-end tests know of the course without looking: the fixed
// instance and class names and the frame numbers the clip classes work by.
// Everything else (which answer clip stands where, how long an advance
// takes, texts) is found on display.
namespace rs::e2e::course_map {

inline constexpr int kLanguages = 5;
inline constexpr int kLevels = 5;
inline constexpr int kLessonsPerLevel = 10;
inline constexpr std::array<const char*, kLanguages> kLanguageCodes = {"esp", "ing", "ital", "fran", "port"};

// Course menu frames.
inline constexpr int kLanguageMenuFrame = 2;
inline int levelMenuFrame(int language) { return 5 + language; }
inline int levelScreenFrame(int language, int level) { return 5 + 5 * level + language; }

// Picker frames.
inline constexpr int kLessonListFrame = 1;
inline constexpr int kLessonOpenFrame = 15;

// Lesson frames: exercise e waits on 10e - 5, its answer steps are the four
// frames after it and it plays its bar from 10e.
inline constexpr int kStartScreen = 2;
inline constexpr int kFirstWaitingFrame = 5;
inline constexpr int kEndFrame = 255;
inline constexpr int kPassScreen = 270;
inline constexpr int kExercises = 25;
inline constexpr int kAnswerSteps = 4;
inline constexpr int kPassMark = 80;
inline int waitingFrame(int exercise) { return 10 * exercise - 5; }
inline int answerStepFrame(int exercise, int step) { return waitingFrame(exercise) + step; }
inline int playFrame(int exercise) { return 10 * exercise; }
inline int exerciseAt(int frame) { return (frame + 5) / 10; }

std::string languageButton(int language);
std::string levelButton(int language, int level);
std::string returnButton(int language, int level);
std::string pickerClass(int level);
std::string lessonButton(int lesson);
std::string lessonClass(int level, int lesson);
std::string answerTarget(int exercise, int step);
// Whether closing the lesson shows a ready interstitial, as the lesson
// tables of each level give it.
bool showsInterstitialAtClose(int level, int lesson);

}  // namespace rs::e2e::course_map
