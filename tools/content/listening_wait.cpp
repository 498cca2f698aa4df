#include "tools/content/listening_wait.h"

#include <algorithm>
#include <cstdio>

#include "course/advance_clip.h"
#include "course/step_counter_clip.h"
#include "tools/content/content_error.h"

namespace rs::content {

int ListeningWait::frames() {
  int intoHold = StepCounterClip::kHoldFrame - 1;
  int steps = StepCounterClip::kStepFrame - StepCounterClip::kHoldFrame;
  return intoHold + steps * (AdvanceClip::kStepFrame - 1);
}

double ListeningWait::longestSoundSeconds() { return static_cast<double>(frames() - 1) / kFrameRate; }

double ListeningWait::soundSeconds(const music::Bar& bar, int tempo, int countInClicks) {
  music::AudioStyle style;
  style.tempo = tempo;
  style.countInBeats = countInClicks;
  long end = std::max(music::barEndSample(bar, style), music::longestSoundSample(bar, style));
  return static_cast<double>(end) / music::kSampleRate;
}

int ListeningWait::countInFor(const std::vector<music::Bar>& bars, int tempo) {
  if (bars.empty()) return 0;
  for (int clicks : music::countInChoices(bars.front().meter)) {
    bool fits = std::all_of(bars.begin(), bars.end(), [&](const music::Bar& bar) {
      return soundSeconds(bar, tempo, clicks) <= longestSoundSeconds();
    });
    if (fits) return clicks;
  }
  return 0;
}

int ListeningWait::slowestTempoFor(const std::vector<music::Bar>& bars) {
  for (int tempo = 20; tempo <= 400; ++tempo) {
    if (countInFor(bars, tempo) > 0) return tempo;
  }
  return 400;
}

int ListeningWait::requireCountIn(const std::string& owner, const std::vector<music::Bar>& bars, int tempo) {
  int clicks = countInFor(bars, tempo);
  if (clicks > 0) return clicks;
  int shortest = music::countInChoices(bars.front().meter).back();
  auto longest = std::max_element(bars.begin(), bars.end(), [&](const music::Bar& a, const music::Bar& b) {
    return soundSeconds(a, tempo, shortest) < soundSeconds(b, tempo, shortest);
  });
  char problem[240];
  std::snprintf(problem, sizeof problem,
                "at tempo %d bar %d with its count-in sounds %.2f s, longer than the listening wait (%d frames, "
                "%.2f s at most); the slowest tempo that fits is %d",
                tempo, static_cast<int>(longest - bars.begin()) + 1, soundSeconds(*longest, tempo, shortest), frames(),
                longestSoundSeconds(), slowestTempoFor(bars));
  throw ContentError(owner + ": " + problem);
}

}  // namespace rs::content
