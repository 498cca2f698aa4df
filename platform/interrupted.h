#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace rs {

// Thrown by a step that cannot be made; the runtime catches it at the
// boundary of the frame action or handler that made the step, which then
// simply ends there. The steps already made stand.
class ActionInterrupted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A step named a placed instance that is not on the clip's current frame.
class MissingInstance : public ActionInterrupted {
 public:
  explicit MissingInstance(const std::string& name)
      : ActionInterrupted("no instance '" + name + "' on this frame"), name_(name) {}
  const std::string& instanceName() const { return name_; }

 private:
  std::string name_;
};

// A step needed the platform while its clip was not on the stage.
class NotOnStage : public ActionInterrupted {
 public:
  NotOnStage() : ActionInterrupted("clip is not on the stage") {}
};

// Runs one action or handler to its end or to its first interrupted step.
// Any other error a platform call throws ends the action or handler the same
// way, so that no error passes out of it into the frame loop; it is handed to
// `onError` (a line for the diagnostics) where the caller has one.
template <typename Fn, typename OnError>
void runGuarded(Fn&& fn, OnError&& onError) {
  try {
    fn();
  } catch (const ActionInterrupted&) {
  } catch (const std::exception& error) {
    onError(error.what());
  } catch (...) {
    onError("unknown error");
  }
}

template <typename Fn>
void runGuarded(Fn&& fn) {
  runGuarded(std::forward<Fn>(fn), [](const char*) {});
}

}  // namespace rs
