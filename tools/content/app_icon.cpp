#include "tools/content/app_icon.h"

#include <algorithm>

#include "tools/content/art_painter.h"
#include "tools/content/clip_source.h"
#include "tools/content/content_error.h"

namespace rs::content {

void AppIcon::paint(const std::filesystem::path& launcherClip, const std::filesystem::path& png) {
  const nlohmann::json source = ClipSource::read(launcherClip);
  const nlohmann::json* logo = nullptr;
  if (source.contains("symbols") && source["symbols"].contains("logo")) logo = &source["symbols"]["logo"];
  if (!logo || !logo->contains("art") || !logo->contains("width") || !logo->contains("height")) {
    throw ContentError(launcherClip.string() + ": the app icon needs a 'logo' picture with art, width and height");
  }
  try {
    const int width = logo->at("width").get<int>();
    const int height = logo->at("height").get<int>();
    const double scale = static_cast<double>(kPixels) / std::max({width, height, 1});
    ArtPainter::paint(logo->at("art"), width, height, png, scale);
  } catch (const std::exception& error) {
    throw ContentError(launcherClip.string() + ": the app icon: " + error.what());
  }
}

}  // namespace rs::content
