// Reads the binary PPM pictures that the renderer writes, into packed 8-bit RGB rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace frames {

struct RgbImage {
  int width = 0;                     // pixels per row
  int height = 0;                    // rows
  std::vector<std::uint8_t> pixels;  // width * height * 3 bytes, top row first
};

// Parses a whole P6 file held in memory; throws std::runtime_error naming what is wrong.
RgbImage ParsePpm(std::span<const std::uint8_t> file);

}  // namespace frames
