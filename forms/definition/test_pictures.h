// Small JPEG files made on the spot, for the tests and the fuzzer's seeds of the definition reader.
#pragma once

#include <cstdint>
#include <vector>

namespace forms::definition::testing {

// The RGB24 pixels of test picture `tone`: red is the tone, green rises to the right and
// blue downwards, so pictures of different tones differ and a flipped, mirrored or
// channel-swapped decode shows.
std::vector<std::uint8_t> TestPixels(int width, int height, int tone);

// Those pixels as a baseline JPEG file (4:2:0, quality 75). Throws std::runtime_error
// if the encoder fails.
std::vector<std::uint8_t> TestJpeg(int width, int height, int tone);

// `jpeg` with its frame header claiming `width` x `height` pixels (1 to 65535 each), its
// data unchanged: what a damaged header looks like. Throws std::runtime_error if the file
// has no baseline frame header.
std::vector<std::uint8_t> ClaimingSize(std::vector<std::uint8_t> jpeg, int width, int height);

}  // namespace forms::definition::testing
