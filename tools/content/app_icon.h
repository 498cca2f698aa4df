#pragma once

#include <filesystem>

namespace rs::content {

// The app's icon: the launcher's logo (its note motif) drawn at 256 pixels,
// for the window and the desktop entry alike.
class AppIcon {
 public:
  static constexpr int kPixels = 256;
  static constexpr const char* kFileName = "icon.png";

  // Paints the `logo` picture of the launcher's clip source into `png`.
  static void paint(const std::filesystem::path& launcherClip, const std::filesystem::path& png);
};

}  // namespace rs::content
