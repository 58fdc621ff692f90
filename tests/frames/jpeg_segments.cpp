// A minimal JPEG marker walker: bounds-checked, never decodes.
#include "jpeg_segments.h"

#include <fstream>
#include <iterator>

namespace frames_test {

// The walk returns at its first error, keeping the segments found so far. SOI is recorded with an
// empty payload, and the walk then expects a 0xFF marker exactly where each segment ends.
SegmentWalk WalkSegments(std::span<const std::uint8_t> file) {
  SegmentWalk walk;
  if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8) {
    walk.error = "file does not start with SOI";
    return walk;
  }
  walk.segments.push_back({0xD8, {}});
  std::size_t pos = 2;
  while (true) {
    if (pos + 2 > file.size() || file[pos] != 0xFF) {
      walk.error = "expected a marker at offset " + std::to_string(pos);
      return walk;
    }
    const std::uint8_t marker = file[pos + 1];
    pos += 2;
    if (marker == 0xD9) {
      walk.segments.push_back({marker, {}});
      // EOI carries no length field. The bytes left after it are counted: a 100-byte file whose
      // EOI sits at offsets 96 and 97 gives 2.
      walk.bytes_after_eoi = file.size() - pos;
      return walk;
    }
    if (pos + 2 > file.size()) {
      walk.error = "segment length runs past the end";
      return walk;
    }
    // The big-endian length counts its own two bytes, so length 2 means an empty payload. The
    // payload spans [pos + 2, pos + length).
    const std::size_t length = static_cast<std::size_t>(file[pos] << 8 | file[pos + 1]);
    if (length < 2 || pos + length > file.size()) {
      walk.error = "segment length " + std::to_string(length) + " is out of bounds";
      return walk;
    }
    walk.segments.push_back({marker,
                             {file.begin() + static_cast<std::ptrdiff_t>(pos + 2),
                              file.begin() + static_cast<std::ptrdiff_t>(pos + length)}});
    pos += length;
    if (marker != 0xDA) continue;
    // Entropy-coded data: 0xFF 0x00 is a stuffed byte; 0xFF 0xD0..D7 a restart marker.
    while (pos + 1 < file.size()) {
      if (file[pos] == 0xFF && file[pos + 1] != 0x00) {
        if (file[pos + 1] >= 0xD0 && file[pos + 1] <= 0xD7) {
          walk.segments.push_back({file[pos + 1], {}});
          pos += 2;
          continue;
        }
        break;
      }
      ++pos;
    }
  }
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace frames_test
