#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rs {

// The widest and tallest picture shown: a decoded picture holds 4 bytes a
// pixel, so this keeps one at 256 MiB however its file was made.
inline constexpr int kMaxPictureSide = 8192;

struct PictureSize {
  long long width = 0;
  long long height = 0;
};

// The size a PNG file's header gives, read before anything is decoded;
// null when the bytes do not begin as a PNG.
std::optional<PictureSize> pngSize(std::string_view bytes);

// Why a picture of `size` is not shown in an area of `declaredWidth` x
// `declaredHeight` (its movie's word) with at most `maxSide` pixels a side;
// empty when it is shown.
std::string pictureSizeProblem(PictureSize size, double declaredWidth, double declaredHeight, int maxSide);

}  // namespace rs
