// The program's icon file: three images of the sizes and depths asked for, read back pixel for pixel.
#include <gtest/gtest.h>

#include "app/icon.h"

namespace app {
namespace {

// Bytes are little-endian. at() throws on a file that is too short instead of reading past its
// end.
unsigned U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<unsigned>(b.at(at) | (b.at(at + 1) << 8));
}
unsigned U32(const std::vector<std::uint8_t>& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Reads one image back from the file the way the platform does: bottom row first,
// pixels packed from the high bits, rows padded to 32 bits, then the 1-bit mask.
IconArt ReadImage(const std::vector<std::uint8_t>& ico, std::size_t entry) {
  // The directory header takes 6 bytes, and then each image has a 16-byte entry.
  const std::size_t e = 6 + 16 * entry;
  // Byte 12 of an entry holds where the image starts and byte 8 its length. The next line checks
  // that both fit in the file.
  const std::size_t at = U32(ico, e + 12);
  EXPECT_LE(at + U32(ico, e + 8), ico.size());
  // 40 is the size of the bitmap info header that begins each image.
  EXPECT_EQ(U32(ico, at), 40u);
  IconArt art;
  art.size = static_cast<int>(U32(ico, at + 4));
  // The stored height counts the colour rows and the mask rows together, so it is twice the size.
  EXPECT_EQ(U32(ico, at + 8), static_cast<unsigned>(2 * art.size));
  EXPECT_EQ(U16(ico, at + 12), 1u);
  art.bitsPerPixel = static_cast<int>(U16(ico, at + 14));
  EXPECT_EQ(ico.at(e), art.size);
  EXPECT_EQ(ico.at(e + 1), art.size);
  EXPECT_EQ(U16(ico, e + 6), static_cast<unsigned>(art.bitsPerPixel));
  // Colour count is 2 to the bits per pixel: 2 at 1 bit and 16 at 4 bits. The entry's colour byte
  // must match.
  const std::size_t colours = std::size_t{1} << art.bitsPerPixel;
  EXPECT_EQ(ico.at(e + 2), colours);
  std::size_t p = at + 40;
  // Palette entries are stored as blue, green, red and a spare byte. They are read back as red,
  // green, blue.
  for (std::size_t c = 0; c < colours; ++c, p += 4) art.palette.push_back({ico.at(p + 2), ico.at(p + 1), ico.at(p)});
  const auto n = static_cast<std::size_t>(art.size);
  art.index.assign(n * n, 0);
  art.transparent.assign(n * n, false);
  // Rows are padded to 4 bytes. At 4 bits, 32 pixels are 128 bits, or 16 bytes, and 16 pixels are
  // 8 bytes. At 1 bit, 32 pixels are 4 bytes.
  const std::size_t xorRow = (n * static_cast<std::size_t>(art.bitsPerPixel) + 31) / 32 * 4;
  // The mask has 1 bit per pixel, so even a 16-pixel row, which is 2 bytes of bits, is padded to
  // 4.
  const std::size_t andRow = (n + 31) / 32 * 4;
  const std::size_t mask = p + xorRow * n;
  for (std::size_t y = 0; y < n; ++y) {
    // Rows are stored bottom first, so art row y comes from stored row n - 1 - y.
    const std::size_t row = n - 1 - y;
    for (std::size_t x = 0; x < n; ++x) {
      const std::size_t depth = static_cast<std::size_t>(art.bitsPerPixel);
      const std::size_t bit = x * depth;
      const std::size_t byte = ico.at(p + row * xorRow + bit / 8);
      // Pixels sit from the high bits down. At 4 bits, x = 0 shifts by 4 for the high nibble and x
      // = 1 shifts by 0 for the low one.
      art.index[y * n + x] = static_cast<std::uint8_t>((byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1));
      // A set mask bit marks the pixel as transparent.
      art.transparent[y * n + x] = (ico.at(mask + row * andRow + x / 8) >> (7 - x % 8)) & 1;
    }
  }
  // The mask must end exactly where the entry's length says, so no bytes are missing or left over.
  EXPECT_EQ(mask + andRow * n, at + U32(ico, e + 8));
  return art;
}

// The file begins with a reserved 0, then 1 for an icon, then the image count of 3.
TEST(Icon, FileHoldsTheThreeImagesPixelForPixel) {
  const std::array<IconArt, 3> images = IconImages();
  const std::vector<std::uint8_t> ico = EncodeIco(images);
  ASSERT_GE(ico.size(), 6u + 3 * 16);
  EXPECT_EQ(U16(ico, 0), 0u);
  EXPECT_EQ(U16(ico, 2), 1u);
  ASSERT_EQ(U16(ico, 4), 3u);
  const int sizes[] = {32, 32, 16};
  const int bits[] = {1, 4, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const IconArt back = ReadImage(ico, i);
    EXPECT_EQ(back.size, sizes[i]);
    EXPECT_EQ(back.bitsPerPixel, bits[i]);
    EXPECT_EQ(back.palette, images[i].palette);
    EXPECT_EQ(back.index, images[i].index);
    EXPECT_EQ(back.transparent, images[i].transparent);
  }
}

// A plain window: opaque, with a title bar in colour across its top in the 16-colour
// images and a pale body below it.
TEST(Icon, ShowsAWindowWithAColouredTitleBar) {
  // The 1-bit image has only two colours, so the title bar check applies only to the 16-colour
  // ones.
  for (const IconArt& art : IconImages()) {
    if (art.bitsPerPixel == 1) continue;
    SCOPED_TRACE(art.size);
    // u scales the probe points, at 2 for 32 pixels and 1 for 16, so the same spot is read in both
    // sizes.
    const int u = art.size / 16;
    const auto at = [&](int x, int y) { return art.palette[art.index[static_cast<std::size_t>(y * art.size + x)]]; };
    const auto title = at(art.size / 3, 3 * u);
    // The title bar counts as grey when all three channels are equal.
    EXPECT_FALSE(title[0] == title[1] && title[1] == title[2]) << "title bar is grey";
    const auto body = at(art.size / 2, 7 * u);
    // A channel sum of at least 576 means the body is pale.
    EXPECT_GE(body[0] + body[1] + body[2], 3 * 192);
    EXPECT_FALSE(art.transparent[static_cast<std::size_t>(7 * u * art.size + art.size / 2)]);
  }
}

// The window icon is image 1, which is 32 pixels at 4 bits. Each pixel's red byte must come from
// the palette, and its alpha must be 0 where masked and 255 elsewhere.
TEST(Icon, WindowIconIsTheSixteenColourImageAsRgba) {
  const forms::IconImage icon = WindowIcon();
  const IconArt art = IconImages()[1];
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.rgba.size(), 32u * 32u * 4u);
  for (std::size_t i = 0; i < art.index.size(); ++i) {
    const auto& c = art.palette[art.index[i]];
    EXPECT_EQ(icon.rgba[4 * i], c[0]);
    EXPECT_EQ(icon.rgba[4 * i + 3], art.transparent[i] ? 0 : 255);
  }
}

}  // namespace
}  // namespace app
