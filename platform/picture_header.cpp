#include "platform/picture_header.h"

#include <cmath>

namespace rs {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// PNG numbers are 4 bytes, most significant first.
long long bigEndian(std::string_view bytes, std::size_t at) {
  long long value = 0;
  for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
  return value;
}

std::string sizeText(long long width, long long height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

std::optional<PictureSize> pngSize(std::string_view bytes) {
  // The signature, then the first chunk, which is always the 13-byte IHDR:
  // length, type, width, height.
  if (bytes.size() < 24 || bytes.substr(0, 8) != kPngSignature || bigEndian(bytes, 8) != 13 ||
      bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return PictureSize{bigEndian(bytes, 16), bigEndian(bytes, 20)};
}

std::string pictureSizeProblem(PictureSize size, double declaredWidth, double declaredHeight, int maxSide) {
  const std::string pixels = sizeText(size.width, size.height);
  if (size.width > maxSide || size.height > maxSide) {
    return "its " + pixels + " pixels are more than a picture may have (" + sizeText(maxSide, maxSide) + ")";
  }
  const auto wide = static_cast<long long>(std::ceil(declaredWidth));
  const auto high = static_cast<long long>(std::ceil(declaredHeight));
  if (size.width > wide || size.height > high) {
    return "its " + pixels + " pixels are larger than the " + sizeText(wide, high) + " its movie gives it";
  }
  return "";
}

}  // namespace rs
