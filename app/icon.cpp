// The program's icon, drawn from rectangles so that all three images show the same window.
#include "app/icon.h"

namespace app {

namespace {

// The standard 16-colour palette; the icon uses black, navy, silver, grey and white.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kVga = {{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};
// Indexes into kVga for the 16-colour images; the 2-colour image uses 0 and 1 instead, which index
// its two-entry palette of black and white.
constexpr std::uint8_t kBlack = 0, kNavy = 4, kSilver = 7, kGrey = 8, kWhite = 15;

// Wraps one IconArt so DrawWindow can paint opaque rectangles on it. A later fill overwrites an
// earlier one, so the order of the fills decides what shows.
struct Canvas {
  IconArt art;
  // No bounds are checked, so the rectangle must lie within 0..size-1 on both axes. Fill(0, 4, 31,
  // 27, c) covers 32 x 24 pixels, and each pixel it touches stops being transparent.
  void Fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {  // inclusive bounds
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // Row-major, top row first: pixel (3, 1) of a 16-pixel image is at 1 * 16 + 3 = 19.
        const auto at = static_cast<std::size_t>(y * art.size + x);
        art.index[at] = colour;
        art.transparent[at] = false;
      }
    }
  }
};

// Every pixel starts at index 0 and transparent, so anything DrawWindow leaves unfilled is
// see-through. At 1 bit per pixel the palette has 2 entries; otherwise it has all 16.
Canvas Blank(int size, int bitsPerPixel) {
  Canvas c;
  c.art.size = size;
  c.art.bitsPerPixel = bitsPerPixel;
  const auto pixels = static_cast<std::size_t>(size * size);
  c.art.index.assign(pixels, 0);
  c.art.transparent.assign(pixels, true);
  if (bitsPerPixel == 1) {
    c.art.palette = {kVga[kBlack], kVga[kWhite]};
  } else {
    c.art.palette.assign(kVga.begin(), kVga.end());
  }
  return c;
}

// A window seen flat: a dark outline, a title bar with a close box at its right end,
// and a pale body with a sunken picture area, drawn on a 16-pixel grid scaled to the size.
IconArt DrawWindow(int size, int bitsPerPixel) {
  Canvas c = Blank(size, bitsPerPixel);
  // In the 2-colour image the title bar and outline are black (0), and the close box, body and
  // pane are white (1).
  const bool mono = bitsPerPixel == 1;
  const std::uint8_t outline = mono ? 0 : kBlack;
  const std::uint8_t title = mono ? 0 : kNavy;
  const std::uint8_t titleMark = mono ? 1 : kWhite;
  const std::uint8_t body = mono ? 1 : kSilver;
  const std::uint8_t pane = mono ? 1 : kWhite;
  const std::uint8_t paneEdge = mono ? 0 : kGrey;
  // Each unit is one cell of the 16-pixel grid.
  const int u = size / 16;  // 1 for 16 x 16, 2 for 32 x 32
  // For 32: the outline covers rows 4..27, and rows 0..3 and 28..31 stay transparent.
  const int top = 2 * u, bottom = 14 * u - 1, left = 0, right = size - 1;
  c.Fill(left, top, right, bottom, outline);
  // For 32: columns 1..30, rows 5..9, inside the outline.
  c.Fill(left + 1, top + 1, right - 1, top + 3 * u - 1, title);
  // For 32: columns 26..29, rows 6..8. For 16, u / 2 is 0, so the close box is columns 12..14 of
  // row 3 only.
  c.Fill(right - 3 * u, top + u / 2 + 1, right - u - 1, top + 2 * u + u / 2 - 1, titleMark);
  // For 32: rows 10..26, which leaves the outline showing at row 27 and at columns 0 and 31.
  c.Fill(left + 1, top + 3 * u, right - 1, bottom - 1, body);
  // The pane is then drawn one pixel in from this edge only at the left and top, so the grey shows
  // on those two sides. For 32, the edge is columns 4..27, rows 12..23, and the pane is columns
  // 5..27, rows 13..23.
  c.Fill(left + 2 * u, top + 4 * u, right - 2 * u, bottom - 2 * u, paneEdge);
  c.Fill(left + 2 * u + 1, top + 4 * u + 1, right - 2 * u, bottom - 2 * u, pane);
  return c.art;
}

// Little-endian: 0x1234 is written as 0x34, then 0x12.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Writes the low half first, so 40 becomes 28 00 00 00.
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Examples: 32 pixels at 4 bits give (128 + 31) / 32 * 4 = 16 bytes; 16 pixels at 1 bit give 4
// bytes.
std::size_t RowBytes(int width, int bits) {  // rows are padded to 32 bits
  return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

// One image as a device-independent bitmap: header, palette, colour rows and then the
// transparency mask, both bottom row first, with the header's height doubled for the mask.
std::vector<std::uint8_t> EncodeImage(const IconArt& art) {
  std::vector<std::uint8_t> dib;
  const std::size_t xorRow = RowBytes(art.size, art.bitsPerPixel);
  const std::size_t andRow = RowBytes(art.size, 1);
  // For 32 x 32 at 4 bits: (16 + 4) * 32 = 640 bytes. For 16 x 16: (8 + 4) * 16 = 192 bytes.
  const auto imageBytes = static_cast<unsigned>((xorRow + andRow) * static_cast<std::size_t>(art.size));
  // The header's own length: the nine 4-byte and two 2-byte fields written here add up to 40.
  Put32(dib, 40);
  Put32(dib, static_cast<unsigned>(art.size));
  // Counts both the colour rows and the mask rows that follow.
  Put32(dib, static_cast<unsigned>(art.size * 2));
  Put16(dib, 1);
  Put16(dib, static_cast<unsigned>(art.bitsPerPixel));
  Put32(dib, 0);
  Put32(dib, imageBytes);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, static_cast<unsigned>(art.palette.size()));
  Put32(dib, 0);
  for (const auto& c : art.palette) {
    // Each entry is written as blue, green, red, then a zero byte.
    dib.insert(dib.end(), {c[2], c[1], c[0], 0});
  }
  // 8 pixels per byte at 1 bit, 2 at 4 bits. The leftmost pixel takes the high bits: at 4 bits, x
  // = 0 shifts by 4 and x = 1 by 0. Each index must fit in bitsPerPixel bits, or it spills into
  // its neighbour.
  const int perByte = 8 / art.bitsPerPixel;
  // The stored rows are top first, so they are walked backwards here.
  for (int y = art.size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(xorRow, 0);
    for (int x = 0; x < art.size; ++x) {
      const auto at = static_cast<std::size_t>(y * art.size + x);
      const int shift = (perByte - 1 - x % perByte) * art.bitsPerPixel;
      row[static_cast<std::size_t>(x / perByte)] |= static_cast<std::uint8_t>(art.index[at] << shift);
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  for (int y = art.size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(andRow, 0);
    for (int x = 0; x < art.size; ++x) {
      if (art.transparent[static_cast<std::size_t>(y * art.size + x)]) {
        // A set bit marks a transparent pixel: x = 9 sets 0x40 in byte 1.
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  return dib;
}

}  // namespace

std::array<IconArt, 3> IconImages() {
  // WindowIcon relies on this order and takes position 1.
  return {DrawWindow(32, 1), DrawWindow(32, 4), DrawWindow(16, 4)};
}

std::vector<std::uint8_t> EncodeIco(const std::array<IconArt, 3>& images) {
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, static_cast<unsigned>(images.size()));
  std::vector<std::vector<std::uint8_t>> dibs;
  for (const IconArt& art : images) dibs.push_back(EncodeImage(art));
  // 6 header bytes plus 16 per directory entry: the first image starts at 54, and each later one
  // follows the previous image's bytes.
  auto offset = static_cast<unsigned>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconArt& art = images[i];
    // A byte each for width and height; the sizes here are 32 and 16.
    out.push_back(static_cast<std::uint8_t>(art.size));
    out.push_back(static_cast<std::uint8_t>(art.size));
    // Colour count (2 or 16), then a reserved zero.
    out.push_back(static_cast<std::uint8_t>(art.palette.size()));
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(art.bitsPerPixel));
    Put32(out, static_cast<unsigned>(dibs[i].size()));
    Put32(out, offset);
    offset += static_cast<unsigned>(dibs[i].size());
  }
  for (const auto& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// Expands image 1, the 32 x 32 16-colour one, pixel by pixel through its palette into red, green,
// blue and alpha, top row first. Alpha is 0 where the mask is transparent and 255 elsewhere.
forms::IconImage WindowIcon() {
  const IconArt art = IconImages()[1];
  forms::IconImage icon;
  icon.width = art.size;
  icon.height = art.size;
  for (std::size_t i = 0; i < art.index.size(); ++i) {
    // The palette is stored as RGB, so c[0] is red here, the reverse of the DIB's byte order.
    const auto& c = art.palette[art.index[i]];
    icon.rgba.insert(icon.rgba.end(), {c[0], c[1], c[2], static_cast<std::uint8_t>(art.transparent[i] ? 0 : 255)});
  }
  return icon;
}

}  // namespace app
