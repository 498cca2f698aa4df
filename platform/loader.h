#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display_object.h"

namespace rs {

class Clip;
class Movie;

// A display container that loads a movie file by its name relative to the
// app's folder. Loading completes in a later tick: the movie's main
// timeline then becomes the loader's child and plays from its frame 1.
class Loader : public DisplayObject {
 public:
  Loader() : DisplayObject(DisplayKind::Loader) {}

  // May be called before the loader is on the stage; the load starts once
  // it is there.
  void load(std::string relativeName);
  // Takes the loaded movie away; the sounds playing stop with it.
  void unload();

  Clip* content() const;
  const std::string& requestedName() const { return requested_; }
  bool isLoading() const { return pending_; }

  void onEnterStage() override;
  // A read in flight is dropped; it starts again if the loader comes back.
  void onExitStage() override;

 private:
  void startLoading();
  void complete(std::uint64_t generation);

  std::string requested_;
  std::uint64_t generation_ = 0;
  bool pending_ = false;
  bool started_ = false;
};

}  // namespace rs
