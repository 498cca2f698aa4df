#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "tests/fakes/fakes.h"

namespace rs::test {

// What probes saw, in order: "Name:frame" for frame entries, or any mark a
// test writes.
using Trace = std::vector<std::string>;

// A clip whose frame actions a test binds from outside, standing in for the
// clip classes that bind theirs in a constructor.
class ActionClip : public Clip {
 public:
  void on(int frame, FrameAction action) { bindFrame(frame, std::move(action)); }
  // Binds, on each listed frame, an action that writes "label:frame".
  void traceFrames(Trace& trace, const std::string& label, std::initializer_list<int> frames) {
    for (int frame : frames) {
      bindFrame(frame, [&trace, label, frame] { trace.push_back(label + ":" + std::to_string(frame)); });
    }
  }
};

// A clip with press handlers of its own, for wiring and press tests.
class PressClip : public Clip {
 public:
  void onPress() { presses.push_back("press"); }
  void onPressWith(int value) { presses.push_back("press " + std::to_string(value)); }
  void wireOnPress(const std::string& instanceName) { wire<&PressClip::onPress>(instanceName); }
  void wireOnPressWith(const std::string& instanceName, int value) {
    wire<&PressClip::onPressWith>(instanceName, value);
  }
  std::vector<std::string> presses;
};

// Registers `className` so that each instance made of it traces the listed
// frames under `label` (the class name when empty).
inline void registerTracer(ClassRegistry& classes, const std::string& className, Trace& trace,
                           std::initializer_list<int> frames, std::string label = "") {
  if (label.empty()) label = className;
  std::vector<int> list(frames);
  classes.add(className, [&trace, label, list] {
    auto clip = std::make_shared<ActionClip>();
    for (int frame : list) {
      clip->on(frame, [&trace, label, frame] { trace.push_back(label + ":" + std::to_string(frame)); });
    }
    return clip;
  });
}

// Shows the movie's main timeline as an ActionClip whose actions `bind`
// sets before the clip enters its frame 1.
template <typename Bind>
std::shared_ptr<ActionClip> showActionRoot(TestPlatform& tp, const std::string& json, Bind bind) {
  auto movie = tp.parse(json);
  auto root = std::make_shared<ActionClip>();
  root->attachTimeline(movie, movie->find(movie->header().main), &tp.classes);
  bind(*root);
  tp.stage->setRoot(root);
  return root;
}

// A rectangle symbol of the given size, for hit tests and button parts.
inline std::string rectSymbol(double width, double height) {
  return R"({"kind":"shape","shape":"rect","width":)" + std::to_string(width) + R"(,"height":)" +
         std::to_string(height) + "}";
}

// A button symbol drawn by one part.
inline std::string buttonSymbol(const std::string& partSymbol) {
  return R"({"kind":"button","parts":[{"symbol":")" + partSymbol + R"("}]})";
}

}  // namespace rs::test
