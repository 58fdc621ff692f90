// Splits a JPEG file into its marker segments, so tests can check each one against the frame encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace frames_test {

struct Segment {
  std::uint8_t marker = 0;            // the byte after 0xFF: 0xD8 SOI, 0xE0 APP0, 0xDB DQT, ...
  std::vector<std::uint8_t> payload;  // the bytes after the length field (empty for SOI and EOI)
};

struct SegmentWalk {
  std::vector<Segment> segments;    // in file order, SOI first
  std::size_t bytes_after_eoi = 0;  // anything the file carries beyond its end-of-image marker
  std::string error;                // empty when the file parsed to its end-of-image marker
};

// Walks markers up to EOI; the entropy-coded data after SOS is skipped, and any restart marker
// found in it is reported as a segment of its own.
SegmentWalk WalkSegments(std::span<const std::uint8_t> file);

std::vector<std::uint8_t> ReadFile(const std::string& path);

}  // namespace frames_test
