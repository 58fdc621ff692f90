// Encodes an RGB picture as the program's frames are encoded: baseline JFIF, quality 75, 4:2:0.
#pragma once

#include <cstdint>
#include <vector>

#include "ppm.h"

namespace frames {

// Returns the whole JPEG file; throws std::runtime_error with the library's message on failure.
std::vector<std::uint8_t> EncodeFrame(const RgbImage& image);

}  // namespace frames
