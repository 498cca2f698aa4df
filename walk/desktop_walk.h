#pragma once

#include "walk/course_walk.h"

namespace rs {
class DesktopApp;
}  // namespace rs

namespace rs::walk {

// The course walked in the desktop's window: each press is drawn, and each
// tick is drawn and followed by the frame's idle time, as the window's loop
// gives it.
class DesktopWalk : public CourseWalk {
 public:
  explicit DesktopWalk(DesktopApp& app) : app_(app) {}

  AppHost& host() override;

 protected:
  void afterTick() override;
  void afterPress() override;

 private:
  DesktopApp& app_;
};

}  // namespace rs::walk
