#pragma once

namespace rs {

class AdService;
class Browser;
class ClassRegistry;
class DebugLog;
class Diagnostics;
class EventQueue;
class MovieReader;
class SoundMixer;

// The services a running clip reaches through its stage.
struct Platform {
  SoundMixer& sound;
  AdService& ads;
  Browser& browser;
  DebugLog& log;
  MovieReader& movies;
  Diagnostics& diagnostics;
  const ClassRegistry& classes;
  EventQueue& events;
};

}  // namespace rs
