// What the window benchmarks share: frame 0's file in the embedded definition, and the machine's load.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace bench {

// Image1's JPEG file, in place inside the embedded definition; empty when the definition
// is damaged (`error` then says why).
std::span<const std::uint8_t> Frame0Jpeg(std::string& error);

// The load averages over 1, 5 and 15 minutes, as the kernel gives them.
std::string LoadAverage();

}  // namespace bench
