#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/class_registry.h"
#include "platform/debug_log.h"
#include "platform/diagnostics.h"
#include "platform/event_queue.h"
#include "platform/movie.h"
#include "platform/movie_reader.h"
#include "platform/sound_mixer.h"
#include "platform/stage.h"
#include "tests/fakes/fake_ad_service.h"

namespace rs::test {

class FakeSoundMixer : public SoundMixer {
 public:
  Voice play(const std::string& soundName, const std::filesystem::path&) override {
    played.push_back(soundName);
    calls.push_back("play " + soundName);
    ++playing;
    voices[++lastVoice] = soundName;
    return lastVoice;
  }
  void stop(Voice voice) override {
    auto found = voices.find(voice);
    if (found == voices.end()) return;
    stopped.push_back(found->second);
    voices.erase(found);
    --playing;
  }
  void stopAll() override {
    ++stopAllCalls;
    playing = 0;
    voices.clear();
  }
  // Counts the holds of each sound; a hold may outlive the fake.
  SoundHold hold(const std::string& soundName, const std::filesystem::path&) override {
    auto counts = holds_;
    ++(*counts)[soundName];
    calls.push_back("hold " + soundName);
    return std::shared_ptr<const void>(new int(0), [counts, soundName](const int* token) {
      --(*counts)[soundName];
      delete token;
    });
  }
  int holding(const std::string& soundName) const {
    auto known = holds_->find(soundName);
    return known == holds_->end() ? 0 : known->second;
  }
  std::vector<std::string> played;
  std::vector<std::string> calls;       // "play NAME" and "hold NAME", in order
  std::vector<std::string> stopped;     // stopped one by one
  std::map<Voice, std::string> voices;  // started and not stopped
  Voice lastVoice = kNoVoice;
  int playing = 0;
  int stopAllCalls = 0;

 private:
  std::shared_ptr<std::map<std::string, int>> holds_ = std::make_shared<std::map<std::string, int>>();
};

class FakeBrowser : public Browser {
 public:
  bool open(const std::string& address, const std::string& target) override {
    opened.push_back({address, target});
    return true;
  }
  struct Opened {
    std::string address;
    std::string target;
    bool operator==(const Opened&) const = default;
  };
  std::vector<Opened> opened;
};

class FakeDebugLog : public DebugLog {
 public:
  void write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
  std::vector<std::string> lines;
};

class FakeDiagnostics : public Diagnostics {
 public:
  void report(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Movies served from memory by name, parsed on every read like files.
class FakeMovieReader : public MovieReader {
 public:
  std::shared_ptr<const Movie> read(const std::string& relativeName, const ClassRegistry& registry) override;
  std::map<std::string, std::string> files;  // name -> JSON text
  int reads = 0;
};

// A stage on fakes, with a registry the test fills before it starts clips.
struct TestPlatform {
  TestPlatform();
  ~TestPlatform();
  Platform platform();

  // Parses a movie in memory (asset paths resolve under the fixture folder).
  std::shared_ptr<const Movie> parse(const std::string& json) const;
  // Makes the movie's main timeline the stage's root.
  std::shared_ptr<Clip> show(const std::string& json);
  // Constructs the symbol's class from a parsed movie, detached.
  std::shared_ptr<Clip> make(const std::shared_ptr<const Movie>& movie, const std::string& symbol) const;

  FakeSoundMixer sound;
  FakeAdService ads;
  FakeBrowser browser;
  FakeDebugLog log;
  FakeMovieReader movies;
  FakeDiagnostics diagnostics;
  ClassRegistry classes;
  EventQueue events;
  std::unique_ptr<Stage> stage;
};

// Builds small fixture movies in tests without writing JSON by hand.
std::string clipSymbol(int frames, const std::string& placements = "", const std::string& sounds = "");
std::string placement(const std::string& name, const std::string& symbol, int first, int last, int depth, double x = 0,
                      double y = 0);
std::string movieJson(const std::string& main, const std::string& symbols, int width = 200, int height = 200);

}  // namespace rs::test
