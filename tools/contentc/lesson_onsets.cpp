// rs_lesson_onsets: for every exercise of the course, the sound file the
// built movie plays on its waiting frame and where the source rhythm puts
// each stroke in it (count-in clicks, then the bar's onsets), in seconds.
// scripts/check-onsets compares these with what an onset detector hears.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "lessons/lesson_clip.h"
#include "lessons/lesson_table.h"
#include "tools/content/lesson_source.h"
#include "tools/music/audio.h"

namespace {

using nlohmann::json;

// The file of the sound that starts on `frame` of a lesson in the movie.
std::string soundFile(const json& movie, const std::string& lesson, int frame) {
  for (const json& sound : movie.at("symbols").at(lesson).at("sounds")) {
    if (sound.at("frame").get<int>() == frame) {
      return movie.at("symbols").at(sound.at("sound").get<std::string>()).at("file").get<std::string>();
    }
  }
  throw std::runtime_error("lesson " + lesson + " has no sound on frame " + std::to_string(frame));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rs_lesson_onsets CONTENT_DIR MOVIES_DIR\n");
    return 2;
  }
  const std::filesystem::path content = argv[1];
  const std::filesystem::path movies = argv[2];
  try {
    std::ifstream in(movies / "course.json");
    const json movie = json::parse(in);
    for (const rs::LessonClassEntry& entry : rs::kLessonClasses) {
      const std::string name(entry.className);
      const auto lesson =
          rs::content::LessonSource::load(name, entry.level, entry.lesson, content / name / "lesson.json");
      for (std::size_t i = 0; i < lesson.bars.size(); ++i) {
        const int exercise = static_cast<int>(i) + 1;
        rs::music::AudioStyle style;
        style.tempo = lesson.barTempos[i];
        style.countInBeats = lesson.barCountIns[i];
        std::printf("%s %d %s", name.c_str(), exercise,
                    (movies / soundFile(movie, name, rs::LessonClip::waitingFrame(exercise))).c_str());
        for (long sample : rs::music::onsetSamples(lesson.bars[i], style)) {
          std::printf(" %.6f", static_cast<double>(sample) / rs::music::kSampleRate);
        }
        std::printf("\n");
      }
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rs_lesson_onsets: %s\n", error.what());
    return 1;
  }
}
