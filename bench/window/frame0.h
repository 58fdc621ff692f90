// Frame 0's picture straight from the embedded definition, decoded with libjpeg-turbo, for the window benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bench {

// Image1's JPEG file, in place inside the embedded definition; empty when the definition
// holds no readable Image1 record (`error` then says why).
std::span<const std::uint8_t> Frame0Jpeg(std::string& error);

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> data;  // rows packed, no padding
};

// `jpeg` decoded to `tjFormat` (a TJPF_ value); nothing on any decoder warning or error.
std::optional<Pixels> Decode(std::span<const std::uint8_t> jpeg, int tjFormat, std::string& error);

}  // namespace bench
