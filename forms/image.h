// Decoded pixels of a picture: what the JPEG decoder makes, a screenshot, a texture's upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace forms {

// The order of a pixel's bytes in memory. The four-byte layouts carry one unused byte,
// set to 255 when decoded, so that they can go to a display's texture unchanged.
enum class PixelLayout : std::uint8_t { Rgb, Bgrx, Rgbx, Xbgr, Xrgb };

constexpr int BytesPerPixel(PixelLayout layout) { return layout == PixelLayout::Rgb ? 3 : 4; }

struct Image {
  int width = 0;
  int height = 0;
  PixelLayout layout = PixelLayout::Rgb;
  std::vector<std::uint8_t> pixels;  // top row first, rows of width × BytesPerPixel(layout) bytes

  int Pitch() const { return width * BytesPerPixel(layout); }
};

}  // namespace forms
