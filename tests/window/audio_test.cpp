// Frame sounds through SDL2_mixer on SDL's disk audio driver, which writes
// what a sound card would have played to a file.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "host/app_host.h"
#include "frontends/sdl/sdl_sound_mixer.h"
#include "tests/window/window_fixture.h"

namespace rs::test {
namespace {

// What the mixer hands to the device, buffer by buffer, seen from its
// audio thread.
struct MixWatch {
  static constexpr int kMaxBuffers = 1 << 14;
  std::atomic<int> buffers{0};
  std::array<std::atomic<int>, kMaxBuffers> peak{};

  static void hook(void* self, Uint8* stream, int length) {
    auto& watch = *static_cast<MixWatch*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int loudest = 0;
    for (int i = 0; i < length / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    const int index = watch.buffers.load();
    if (index < kMaxBuffers) watch.peak[static_cast<std::size_t>(index)] = loudest;
    watch.buffers = index + 1;
  }

  template <typename Condition>
  bool waitFor(Condition condition) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    useTestDrivers("disk", true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    diskFile = artifact(std::string("audio-") + info->name() + ".raw");
    std::filesystem::remove(diskFile);
    setenv("SDL_DISKAUDIOFILE", diskFile.string().c_str(), 1);
  }
  std::filesystem::path diskFile;
  FakeDiagnostics diagnostics;
};

TEST_F(DiskAudio, FrameSoundIsHeardAndStopAllSilencesTheNextBuffer) {
  MixWatch watch;
  {
    SdlSoundMixer mixer(diagnostics);
    ASSERT_TRUE(mixer.isOpen()) << (diagnostics.messages.empty() ? "" : diagnostics.messages[0]);
    EXPECT_EQ(mixer.sampleRate(), 44100);
    EXPECT_EQ(mixer.bufferFrames(), 512);
    Mix_SetPostMix(&MixWatch::hook, &watch);

    AppSetup setup;
    setup.appFolder = RS_WINDOW_FIXTURE;
    setup.launcherMovie = "movies/sound.json";
    FakeBrowser browser;
    FakeDebugLog log;
    AppHost host(setup, mixer, browser, log, diagnostics);
    const int before = watch.buffers;
    ASSERT_TRUE(host.start()) << "frame 1 of the main timeline places the one-second tone";

    int firstLoud = -1;
    ASSERT_TRUE(watch.waitFor([&] {
      for (int i = before; i < watch.buffers; ++i) {
        if (watch.peak[static_cast<std::size_t>(i)] > 1000) return firstLoud = i, true;
      }
      return false;
    })) << "no buffer with sound";

    host.stage().root()->stopAllSounds();
    const int halted = watch.buffers;
    EXPECT_LT(halted - firstLoud, 20) << "halted well before the tone's own end";
    ASSERT_TRUE(watch.waitFor([&] { return watch.buffers >= halted + 8; }));
    Mix_SetPostMix(nullptr, nullptr);
    // The buffer being mixed when the halt came may still sound; none after.
    for (int i = halted + 1; i < halted + 8; ++i) {
      EXPECT_EQ(watch.peak[static_cast<std::size_t>(i)], 0) << "buffer " << i - halted << " after the halt";
    }
  }
  std::ifstream raw(diskFile, std::ios::binary);
  ASSERT_TRUE(raw) << diskFile;
  int loudSamples = 0;
  for (Sint16 sample; raw.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    if (std::abs(static_cast<int>(sample)) > 1000) ++loudSamples;
  }
  // At least half of one stereo buffer of the tone reached the device.
  EXPECT_GT(loudSamples, 512) << "the device's output holds the tone";
  EXPECT_TRUE(diagnostics.messages.empty());
}

TEST_F(DiskAudio, StoppingOneVoiceHaltsItAloneAndAStaleVoiceNothing) {
  SdlSoundMixer mixer(diagnostics);
  ASSERT_TRUE(mixer.isOpen());
  const auto tone = std::filesystem::path(RS_WINDOW_FIXTURE) / "movies" / "tone.wav";
  const SoundMixer::Voice first = mixer.play("tone", tone);
  const SoundMixer::Voice second = mixer.play("tone", tone);
  ASSERT_NE(first, SoundMixer::kNoVoice);
  ASSERT_NE(second, first);
  EXPECT_EQ(Mix_Playing(-1), 2);
  mixer.stop(first);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the other copy plays on";
  // The channel the first voice had may now play a new voice.
  const SoundMixer::Voice third = mixer.play("tone", tone);
  EXPECT_EQ(Mix_Playing(-1), 2);
  mixer.stop(first);
  mixer.stop(SoundMixer::kNoVoice);
  EXPECT_EQ(Mix_Playing(-1), 2) << "a stopped voice stops nothing that came after it";
  mixer.stop(second);
  mixer.stop(third);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(diagnostics.messages.empty());
}

TEST_F(DiskAudio, MissingSoundIsReportedOnceAndStaysSilent) {
  SdlSoundMixer mixer(diagnostics);
  ASSERT_TRUE(mixer.isOpen());
  const auto missing = std::filesystem::path(RS_WINDOW_FIXTURE) / "movies" / "no-such-sound.wav";
  mixer.play("lost_click", missing);
  mixer.play("lost_click", missing);
  ASSERT_EQ(diagnostics.messages.size(), 1u);
  EXPECT_NE(diagnostics.messages[0].find("lost_click"), std::string::npos) << diagnostics.messages[0];
  EXPECT_NE(diagnostics.messages[0].find("no-such-sound.wav"), std::string::npos) << diagnostics.messages[0];
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DiskAudio, HeldSoundsStayDecodedAndReleasedOnesGoBeyondTheBudgetUnlessStillSounding) {
  SdlSoundMixer mixer(diagnostics);
  ASSERT_TRUE(mixer.isOpen());
  const SoundStore& store = *mixer.store();
  // One-second tones, more of them than the budget keeps once released.
  const auto tone = std::filesystem::path(RS_WINDOW_FIXTURE) / "movies" / "tone.wav";
  std::vector<std::filesystem::path> files;
  std::vector<SoundHold> holds;
  for (int i = 0; i < 8; ++i) {
    files.push_back(artifact("held-tone-" + std::to_string(i) + ".wav"));
    std::filesystem::copy_file(tone, files.back(), std::filesystem::copy_options::overwrite_existing);
    holds.push_back(mixer.hold("tone", files.back()));
  }
  holds.push_back(mixer.hold("tone", files[0]));
  EXPECT_EQ(store.decodes(), 8) << "held twice, decoded once";
  const std::size_t toneBytes = store.bytes() / 8;
  ASSERT_GT(8 * toneBytes, SoundStore::kReleasedBudgetBytes + 2 * toneBytes);

  mixer.play("tone", files[0]);
  EXPECT_EQ(store.decodes(), 8) << "a held sound plays without decoding";
  holds.clear();  // released in order: files[0] first
  EXPECT_LE(store.bytes(), SoundStore::kReleasedBudgetBytes);
  mixer.play("tone", files[0]);
  EXPECT_EQ(store.decodes(), 8) << "the longest released was still sounding, so it stayed";
  mixer.play("tone", files[7]);
  EXPECT_EQ(store.decodes(), 8) << "the latest released stay within the budget";
  mixer.play("tone", files[1]);
  EXPECT_EQ(store.decodes(), 9) << "the longest released silent one was freed";
  mixer.stopAll();
  EXPECT_LE(store.bytes(), SoundStore::kReleasedBudgetBytes);
  EXPECT_TRUE(diagnostics.messages.empty());
}

// The course's largest Ogg Opus sound.
std::filesystem::path largestCourseSound() {
  std::filesystem::path largest;
  std::uintmax_t size = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(RS_APP_FOLDER) / "movies")) {
    if (entry.path().extension() != ".opus" || entry.file_size() <= size) continue;
    size = entry.file_size();
    largest = entry.path();
  }
  return largest;
}

int peakOf(const Mix_Chunk* chunk) {
  const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
  int peak = 0;
  for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

std::uint64_t millisFromNow(double millis) {
  return SDL_GetPerformanceCounter() +
         static_cast<std::uint64_t>(millis / 1000 * static_cast<double>(SDL_GetPerformanceFrequency()));
}

TEST_F(DiskAudio, AHeldOpusSoundIsDecodedInSlicesAndOneStartedBeforeItIsWholeIsFinishedThen) {
  SdlSoundMixer mixer(diagnostics);
  ASSERT_TRUE(mixer.isOpen());
  const SoundStore& store = *mixer.store();
  const auto sound = largestCourseSound();
  ASSERT_FALSE(sound.empty()) << "no .opus sound in the build's movies";
  Mix_Chunk* whole = Mix_LoadWAV(sound.c_str());
  ASSERT_NE(whole, nullptr) << Mix_GetError();
  const double wholeBytes = whole->alen;
  const int wholePeak = peakOf(whole);
  Mix_FreeChunk(whole);

  SoundHold ahead = mixer.hold("bar", sound);
  EXPECT_TRUE(mixer.decodesWaiting()) << "holding it decodes none of it yet";
  EXPECT_EQ(store.bytes(), 0u);
  int slices = 1;
  while (mixer.decodeAhead(millisFromNow(0.1))) ++slices;
  EXPECT_GT(slices, 3);
  EXPECT_NEAR(static_cast<double>(store.bytes()), wholeBytes, wholeBytes * 0.01)
      << "the same length as the mixer's own decode, in the device's format";
  const int channel = mixer.play("bar", sound) ? Mix_GroupNewer(-1) : -1;
  ASSERT_GE(channel, 0);
  EXPECT_NEAR(peakOf(Mix_GetChunk(channel)), wholePeak, wholePeak * 0.05) << "the same sound, not noise";
  EXPECT_EQ(store.decodesAsStarted(), 0);

  const auto copy = artifact("started-at-once.opus");
  std::filesystem::copy_file(sound, copy, std::filesystem::copy_options::overwrite_existing);
  SoundHold late = mixer.hold("bar_again", copy);
  const auto decodedBefore = store.bytes();
  mixer.play("bar_again", copy);
  EXPECT_EQ(store.decodesAsStarted(), 1) << "started before it was whole: finished then, and counted";
  EXPECT_FALSE(mixer.decodesWaiting());
  EXPECT_EQ(store.bytes(), 2 * decodedBefore);
  EXPECT_EQ(Mix_Playing(-1), 2);

  const auto dropped = artifact("dropped.opus");
  std::filesystem::copy_file(sound, dropped, std::filesystem::copy_options::overwrite_existing);
  mixer.hold("dropped", dropped).reset();
  EXPECT_FALSE(mixer.decodesWaiting()) << "a sound let go before it was whole is not decoded";
  EXPECT_EQ(store.bytes(), 2 * decodedBefore);
  EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
}

TEST_F(DiskAudio, AFifoOrADeviceInPlaceOfASoundIsRefusedAtOnce) {
  SdlSoundMixer mixer(diagnostics);
  ASSERT_TRUE(mixer.isOpen());
  const auto fifo = artifact("sound-fifo.wav");
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(20);  // a FIFO that is waited on would stop the test here for good
  mixer.play("fifo_click", fifo);
  mixer.play("device_click", "/dev/zero");
  ::alarm(0);
  std::filesystem::remove(fifo);
  ASSERT_EQ(diagnostics.messages.size(), 2u);
  EXPECT_EQ(diagnostics.messages[0],
            "sound fifo_click: cannot play " + fifo.string() + ": is a FIFO, not a regular file");
  EXPECT_EQ(diagnostics.messages[1],
            "sound device_click: cannot play /dev/zero: is a character device, not a regular file");
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace rs::test
