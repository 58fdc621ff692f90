// A stored definition whose records are sound but whose Image30 does not decode, in place of the built-in one.
#include <vector>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"
#include "forms/definition/test_pictures.h"

std::span<const std::uint8_t> Form1StoredDefinition() {
  static const std::vector<std::uint8_t> packed = [] {
    std::vector<std::vector<std::uint8_t>> jpegs;
    for (int h = 1; h <= 54; ++h) jpegs.push_back(forms::definition::testing::TestJpeg(512, 384, h));
    jpegs[29].resize(jpegs[29].size() / 2);  // cut off in the middle of its picture data
    return forms::definition::Pack(jpegs);
  }();
  return packed;
}
