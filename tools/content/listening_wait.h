#pragma once

#include <string>
#include <vector>

#include "tools/music/audio.h"

namespace rs::content {

// The listening wait of a waiting frame: the ABDE_277 placed on it plays
// into its hold frame, then each of the four A1_225 inside it plays to its
// step frame. Every bar's sound (count-in, then the bar) must be over before
// that wait ends and the first answer step shows, or it would run on into
// the answer. The count-in is the meter's full one (music::countInChoices)
// where every bar of the lesson then fits, otherwise the last beats of a
// bar, so that the learner still hears the pulse before the bar.
class ListeningWait {
 public:
  static constexpr int kFrameRate = 24;
  static int frames();
  // The longest sound that fits: the wait less one frame for the sound
  // device's own delay.
  static double longestSoundSeconds();

  // How long a bar sounds at a tempo with a count-in, to the later of its
  // last stroke dying away and its end in time.
  static double soundSeconds(const music::Bar& bar, int tempo, int countInClicks);

  // The longest count-in with which every bar fits, or 0 when none does.
  static int countInFor(const std::vector<music::Bar>& bars, int tempo);
  // The slowest tempo at which every bar fits with the short count-in.
  static int slowestTempoFor(const std::vector<music::Bar>& bars);
  // countInFor, or a ContentError for `owner` naming the slowest tempo that
  // fits.
  static int requireCountIn(const std::string& owner, const std::vector<music::Bar>& bars, int tempo);
};

}  // namespace rs::content
