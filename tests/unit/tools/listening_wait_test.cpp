// The bar's sound against the listening wait of a waiting frame: the count-in
// the compiler chooses, the tempos it refuses, and the sounds it wrote.
#include "tools/content/listening_wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <opusfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content/content_error.h"

namespace rs::content {
namespace {

using nlohmann::json;

struct Fit {
  const char* meter;
  const char* bar;
  int tempo;
  int countIn;  // 0: no count-in fits
};

void PrintTo(const Fit& f, std::ostream* os) { *os << f.meter << " [" << f.bar << "] at " << f.tempo; }

class CountInChoice : public ::testing::TestWithParam<Fit> {};

TEST_P(CountInChoice, IsTheLongestThatLetsTheSoundEndInTime) {
  const Fit& f = GetParam();
  music::Bar bar = music::parseBar(f.bar, music::parseMeter(f.meter));
  int chosen = ListeningWait::countInFor({bar}, f.tempo);
  EXPECT_EQ(chosen, f.countIn);
  if (chosen > 0) {
    EXPECT_LE(ListeningWait::soundSeconds(bar, f.tempo, chosen), ListeningWait::longestSoundSeconds());
  }
}

INSTANTIATE_TEST_SUITE_P(Meters, CountInChoice,
                         ::testing::Values(Fit{"4/4", "q q q q", 120, 4},   // a whole bar of clicks fits
                                           Fit{"4/4", "q q q q", 90, 2},    // only two clicks do
                                           Fit{"4/4", "q q q q", 60, 0},    // the bar alone nearly fills the wait
                                           Fit{"4/4", "h q e s s", 80, 0},  // its last stroke rings past the wait
                                           Fit{"4/4", "h q e s s", 86, 2}, Fit{"3/4", "q q q", 100, 3},
                                           Fit{"3/4", "q q q", 70, 2}, Fit{"2/4", "q q", 90, 4},
                                           Fit{"2/4", "q q", 60, 2}, Fit{"6/8", "e e e e e e", 160, 6},
                                           Fit{"6/8", "e e e e e e", 132, 3}, Fit{"6/8", "e e e e e e", 100, 0}));

TEST(ListeningWait, OneBarTooLongForTheWaitRefusesTheLessonAndNamesATempoThatFits) {
  music::Meter meter = music::parseMeter("4/4");
  std::vector<music::Bar> bars(24, music::parseBar("w", meter));
  bars.insert(bars.begin() + 6, music::parseBar("h q e s s", meter));
  EXPECT_EQ(ListeningWait::countInFor(bars, 82), 0);
  try {
    ListeningWait::requireCountIn("lesson mc_rit_2_4", bars, 82);
    FAIL() << "a bar that outlasts the wait was accepted";
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("lesson mc_rit_2_4: at tempo 82 bar 7"));
    int slowest = ListeningWait::slowestTempoFor(bars);
    EXPECT_THAT(error.what(), ::testing::HasSubstr("the slowest tempo that fits is " + std::to_string(slowest)));
    EXPECT_EQ(ListeningWait::countInFor(bars, slowest), 2);
    EXPECT_EQ(ListeningWait::countInFor(bars, slowest - 1), 0);
  }
}

// What the mixer will decode from a rendered Ogg Opus file: its channels and
// its length at Opus's 48 kHz (the stream's last granule less its pre-skip).
struct OpusLength {
  int channels = 0;
  long samples = -1;
  static constexpr int kRate = 48000;
};

OpusLength readLength(const std::filesystem::path& file) {
  OpusLength length;
  int error = 0;
  OggOpusFile* opus = op_open_file(file.c_str(), &error);
  if (!opus) return length;
  length.channels = op_channel_count(opus, -1);
  length.samples = static_cast<long>(op_pcm_total(opus, -1));
  op_free(opus);
  return length;
}

// Every sound a lesson or sample starts on a waiting frame, as written by this
// build: mono Ogg Opus, and over before the wait is.
TEST(BuiltContent, EveryBarSoundIsMonoAndEndsWithinTheListeningWait) {
  std::filesystem::path folder(RS_BUILT_MOVIES);
  std::ifstream in(folder / "course.json");
  ASSERT_TRUE(in) << "course.json was not built";
  json course = json::parse(in);
  const json& symbols = course["symbols"];
  int checked = 0;
  for (const auto& [name, symbol] : symbols.items()) {
    bool listens = name.rfind("mc_rit_", 0) == 0 || name.rfind("ESPMUESTRA", 0) == 0;
    if (!listens || !symbol.contains("sounds")) continue;
    for (const json& sound : symbol["sounds"]) {
      std::string file = symbols[sound["sound"].get<std::string>()]["file"];
      OpusLength length = readLength(folder / file);
      SCOPED_TRACE(name + " frame " + std::to_string(sound["frame"].get<int>()) + ": " + file);
      ASSERT_EQ(length.channels, 1);
      ASSERT_GT(length.samples, 0);
      EXPECT_LE(static_cast<double>(length.samples) / OpusLength::kRate, ListeningWait::longestSoundSeconds());
      ++checked;
    }
  }
  EXPECT_EQ(checked, 50 * 25 + 3) << "one bar sound per exercise of each lesson and one per sample";
}

}  // namespace
}  // namespace rs::content
