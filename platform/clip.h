#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/display_object.h"
#include "platform/handler_key.h"
#include "platform/interrupted.h"
#include "platform/sound_mixer.h"

namespace rs {

class ClassRegistry;
struct Platform;
struct Placement;
struct FrameSound;

// A display object with its own timeline: numbered frames from 1, a
// playhead, a playing flag, actions bound to frames, and instances placed on
// frames by name. Clip classes bind their frame actions in their
// constructor and do nothing else there.
class Clip : public DisplayObject {
 public:
  using FrameAction = std::function<void()>;
  // How far ahead of the playhead frame sounds are decoded: as far as one
  // exercise of a lesson, so that the next one's bar is ready.
  static constexpr int kSoundReachFrames = 10;

  Clip();
  ~Clip() override;
  bool isInteractive() const override { return true; }

  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool isPlaying() const { return playing_; }
  bool hasFrameAction(int frame) const { return actions_.count(frame) != 0; }
  std::size_t frameActionCount() const { return actions_.size(); }

  // Playhead operations. A move first sets the playhead and the playing
  // flag, then enters the frame; what the entered frame's action does wins.
  // A move asked for while the clip brings its placed instances in line
  // (by a newly placed clip's frame-1 action) waits until the frame being
  // entered has run its sounds and its action.
  void stop();
  void play();
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  // Advance one frame and stop. On the last frame: stays, stopped, no action.
  void nextFrame();

  // Children added by code stay across frame moves, above the placed ones.
  void addChild(std::shared_ptr<DisplayObject> child);
  void removeChild(DisplayObject& child);

  // The placed instance of that name on the current frame; throws
  // MissingInstance when there is none.
  DisplayObject& instance(std::string_view name) const;
  DisplayObject* findInstance(std::string_view name) const;

  // Wires Method of this clip's class as a press handler of the named
  // instance. Wiring the same method with the same argument again does
  // nothing. The handler holds this clip weakly.
  template <auto Method, typename... Args>
  void wire(std::string_view instanceName, Args... args);

  // Constructs the named class from this clip's own movie: its C++ class
  // from the registry, its timeline from the movie's symbol. Returns null
  // when the movie has no such symbol.
  std::shared_ptr<Clip> construct(std::string_view className) const;

  // The platform this clip runs on; throws NotOnStage when detached.
  Platform& platform() const;
  void stopAllSounds() const;

  // Runtime side: set once by whoever makes the clip.
  void attachTimeline(std::shared_ptr<const Movie> movie, const Symbol* symbol, const ClassRegistry* registry);
  void setFrameCountForTest(int frames) { fallbackFrames_ = frames; }
  // Called by the stage's tick.
  void advanceOnTick();
  // False when the next tick cannot change this clip: it is stopped, or it
  // plays a single frame that has no action, no sound and every instance
  // in place, so entering that frame again does nothing.
  bool tickCanChange() const;
  // A clip starts at its frame 1, playing, when it first joins the stage,
  // however it arrives.
  void onEnterStage() override { start(); }
  // Its voices of frame sounds with a span stop.
  void onExitStage() override;
  bool hasStarted() const { return started_; }

 protected:
  void bindFrame(int frame, FrameAction action);
  template <auto Method>
  void bindFrame(int frame);

 private:
  struct PlayheadMove {
    bool advance = false;  // one frame on and stop; else to `frame`
    int frame = 1;
    bool playing = false;
  };
  void request(PlayheadMove move);
  void apply(const PlayheadMove& move);
  void moveTo(int frame, bool playing);
  void start();
  void reportError(Stage* stage, const char* where, const char* error) const;
  void enterFrame();
  // Brings the placed instances in line with the current frame; returns the
  // moves asked for meanwhile.
  std::vector<PlayheadMove> placeInstances();
  void reconcilePlacements();
  void startFrameSounds();
  void holdSoundsAhead();
  bool withinSoundReach(int frame) const;
  const Symbol* soundSymbol(const FrameSound& sound) const;
  void runFrameAction();
  void stopSpannedSoundsOutside(int frame);
  bool hasFrameSounds(int frame) const;
  bool lacksPlacedInstance() const;
  std::shared_ptr<DisplayObject> createPlaced(const Placement& placement, int index);

  std::map<int, FrameAction> actions_;
  // The sounds on the frames within reach of the playhead, decoded before
  // a frame plays them and let go once the playhead has left them behind.
  std::vector<std::pair<const Symbol*, SoundHold>> soundHolds_;
  const ClassRegistry* registry_ = nullptr;
  int fallbackFrames_ = 1;
  int frame_ = 1;
  bool playing_ = true;
  bool started_ = false;
  bool freshSinceTick_ = true;
  bool placing_ = false;
  std::vector<PlayheadMove> heldMoves_;
  // Voices of frame sounds with a span, by the index of their frame sound.
  struct SpannedVoice {
    std::size_t sound;
    SoundMixer::Voice voice;
  };
  std::vector<SpannedVoice> spannedVoices_;
};

namespace detail {
template <typename M>
struct MemberOwner;
template <typename C, typename R, typename... A>
struct MemberOwner<R (C::*)(A...)> {
  using type = C;
};
}  // namespace detail

template <auto Method, typename... Args>
void Clip::wire(std::string_view instanceName, Args... args) {
  static_assert(sizeof...(Args) <= 1, "a handler is bound with at most one argument");
  using Owner = typename detail::MemberOwner<decltype(Method)>::type;
  DisplayObject& target = instance(instanceName);
  long keyArgument = 0;
  if constexpr (sizeof...(Args) == 1) keyArgument = static_cast<long>((args, ...));
  std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
  target.addHandler(handlerKey<Method>(keyArgument), [weakSelf, args...] {
    if (auto self = weakSelf.lock()) (static_cast<Owner&>(*self).*Method)(args...);
  });
}

template <auto Method>
void Clip::bindFrame(int frame) {
  using Owner = typename detail::MemberOwner<decltype(Method)>::type;
  bindFrame(frame, [this] { (static_cast<Owner*>(this)->*Method)(); });
}

}  // namespace rs
