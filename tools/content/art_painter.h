#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace rs::content {

// Rasterises a picture description into a PNG with Cairo. A description is
// {"layers": [...]}, drawn in order; each layer has a "type":
//   roundrect, ellipse  x y w h (default: the whole picture), radius, fill
//                       ("#rrggbb[aa]" or [top, bottom] for a gradient),
//                       stroke, strokeWidth, shadow (true: a soft drop shadow)
//   gloss               a light sheen over the upper half of x y w h, radius;
//                       round: true for an oval sheen on a round face
//   icon                icon (play, close, back, skip, check, star, ear,
//                       more, trophy, note, hand, replay, power), x y w h, color
//   text                text, x y w h, size, color, bold, align (DejaVu Sans)
//   ring                a progress arc: fraction (0..1), x y w h, color, width
//   notes               scattered decorative notes: color, count, seed
//   staff               five faint staff lines across y..y+h: color
class ArtPainter {
 public:
  // `scale` enlarges the whole picture: a width x height description drawn
  // into a PNG of scale times its size.
  static void paint(const nlohmann::json& description, int width, int height, const std::filesystem::path& png,
                    double scale = 1.0);
};

}  // namespace rs::content
