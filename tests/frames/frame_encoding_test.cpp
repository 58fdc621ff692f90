// Every committed frame, and the encoder itself, must produce exactly the frames' JPEG encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/definition/definition.h"
#include "jpeg_segments.h"
#include "jpeg_writer.h"
#include "ppm.h"

namespace frames_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ITU-T T.81 Annex K, Tables K.1 and K.2, in natural (row by row) order.
constexpr std::array<int, 64> kLuminanceQuant = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                                 14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                                 18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                                 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominanceQuant = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                                   24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                                   99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                                   99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// A table as DQT carries it: zig-zag order, scaled to IJG quality 75 (scale factor 50 %).
Bytes QuantAtQuality75(const std::array<int, 64>& natural) {
  Bytes zigzag;
  for (int sum = 0; sum <= 14; ++sum) {
    // Diagonals alternate direction: even ones run up and to the right.
    for (int i = 0; i <= sum; ++i) {
      const int row = sum % 2 == 0 ? sum - i : i;
      const int col = sum - row;
      if (row > 7 || col > 7) continue;
      const int q = std::clamp((natural[static_cast<std::size_t>(row * 8 + col)] * 50 + 50) / 100, 1, 255);
      zigzag.push_back(static_cast<std::uint8_t>(q));
    }
  }
  return zigzag;
}

// Annex K.3 tables as DHT carries them: class and id, 16 code counts, then the symbols. The AC
// symbol lists start irregularly and then hold every remaining run/size symbol in ascending order.
Bytes HuffmanTable(std::uint8_t class_and_id, const std::array<std::uint8_t, 16>& counts, Bytes symbols) {
  if (symbols.size() < 162 && (class_and_id >> 4) == 1) {
    for (int run = 0; run < 16; ++run)
      for (int size = 1; size <= 10; ++size) {
        const auto symbol = static_cast<std::uint8_t>(run << 4 | size);
        if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(symbol);
      }
  }
  Bytes table(counts.begin(), counts.end());
  table.insert(table.begin(), class_and_id);
  table.insert(table.end(), symbols.begin(), symbols.end());
  return table;
}

const std::array<Bytes, 4>& StandardHuffmanTables() {
  static const std::array<Bytes, 4> tables = {
      HuffmanTable(0x00, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
      HuffmanTable(0x10, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
                   {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13,
                    0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42,
                    0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82}),
      HuffmanTable(0x01, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
      HuffmanTable(0x11, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
                   {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
                    0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
                    0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1}),
  };
  return tables;
}

// Checks one file against the frames' encoding, segment by segment.
void ExpectFrameEncoding(const Bytes& file, int width, int height) {
  const SegmentWalk walk = WalkSegments(file);
  ASSERT_EQ(walk.error, "");
  EXPECT_EQ(walk.bytes_after_eoi, 0u);

  std::vector<std::uint8_t> order;
  for (const auto& s : walk.segments) order.push_back(s.marker);
  // SOI APP0 DQT DQT SOF0 DHT DHT DHT DHT SOS EOI: no COM, no other APPn, no DRI, no restart markers.
  ASSERT_EQ(order, (std::vector<std::uint8_t>{0xD8, 0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9}));
  const auto& seg = walk.segments;

  // APP0: "JFIF", version 1.01, density 96 x 96 dots per inch, no thumbnail (length 16).
  EXPECT_EQ(seg[1].payload, (Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 96, 0, 96, 0, 0}));

  // Each DQT: precision 8 bits and table id in one byte, then the 64 entries.
  Bytes luma = QuantAtQuality75(kLuminanceQuant), chroma = QuantAtQuality75(kChrominanceQuant);
  luma.insert(luma.begin(), 0x00);
  chroma.insert(chroma.begin(), 0x01);
  EXPECT_EQ(seg[2].payload, luma) << "luminance quantisation table";
  EXPECT_EQ(seg[3].payload, chroma) << "chrominance quantisation table";

  const auto hi = static_cast<std::uint8_t>(height >> 8), lo = static_cast<std::uint8_t>(height & 0xFF);
  const auto whi = static_cast<std::uint8_t>(width >> 8), wlo = static_cast<std::uint8_t>(width & 0xFF);
  // 8-bit baseline; component 1 sampled 2x2 on table 0, components 2 and 3 1x1 on table 1.
  EXPECT_EQ(seg[4].payload, (Bytes{8, hi, lo, whi, wlo, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));

  for (std::size_t t = 0; t < 4; ++t)
    EXPECT_EQ(seg[5 + t].payload, StandardHuffmanTables()[t]) << "Huffman table " << t << " (DC0, AC0, DC1, AC1)";

  // One interleaved scan: component 1 on tables 0/0, 2 and 3 on 1/1, spectral 0..63, no approximation.
  EXPECT_EQ(seg[9].payload, (Bytes{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}));
}

struct Decoded {
  int width = 0, height = 0;
  bool ok = false;
};

// Decoded the way the program decodes its frames, so a frame that passes here shows.
Decoded Decode(const Bytes& file) {
  std::string error;
  const std::optional<forms::Image> picture = forms::definition::DecodeJpeg(file, error);
  if (!picture) return {};
  return {picture->width, picture->height, true};
}

std::string FramePath(int number) { return std::string(FRAMES_DIR) + "/Image" + std::to_string(number) + ".jpg"; }

TEST(FrameEncoding, EveryCommittedFrameHasTheFrameEncodingAndDecodesTo512By384) {
  std::size_t smallest = SIZE_MAX, largest = 0;
  for (int number = 1; number <= 54; ++number) {
    SCOPED_TRACE("Image" + std::to_string(number));
    const Bytes file = ReadFile(FramePath(number));
    ASSERT_FALSE(file.empty()) << "missing " << FramePath(number);
    ExpectFrameEncoding(file, 512, 384);
    const Decoded d = Decode(file);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.width, 512);
    EXPECT_EQ(d.height, 384);
    smallest = std::min(smallest, file.size());
    largest = std::max(largest, file.size());
  }
  RecordProperty("smallest_bytes", std::to_string(smallest));
  RecordProperty("largest_bytes", std::to_string(largest));
}

// The encoder on its own: an odd-sized busy picture (partial MCUs, every table in use) must come out
// with the same encoding, so a future re-render cannot drift from it.
TEST(FrameEncoding, EncoderWritesTheFrameEncodingForAnyPicture) {
  frames::RgbImage image{37, 21, {}};
  for (int i = 0; i < image.width * image.height * 3; ++i)
    image.pixels.push_back(static_cast<std::uint8_t>(i * 97 % 251));
  const Bytes file = frames::EncodeFrame(image);
  ExpectFrameEncoding(file, 37, 21);
  const Decoded d = Decode(file);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.width, 37);
  EXPECT_EQ(d.height, 21);
}

TEST(FrameEncoding, EncoderRejectsPixelDataThatDoesNotMatchTheSize) {
  EXPECT_THROW(frames::EncodeFrame(frames::RgbImage{4, 4, Bytes(47)}), std::runtime_error);
  EXPECT_THROW(frames::EncodeFrame(frames::RgbImage{0, 4, {}}), std::runtime_error);
}

Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }

TEST(PpmInput, ReadsHeaderWithCommentsAndTakesExactlyTheSamples) {
  Bytes file = Text("P6\n# Software: renderer\n2 1\n255\n");
  const Bytes samples{1, 2, 3, 4, 5, 6};
  file.insert(file.end(), samples.begin(), samples.end());
  file.push_back(99);  // trailing bytes are not samples
  const frames::RgbImage image = frames::ParsePpm(file);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 1);
  EXPECT_EQ(image.pixels, samples);
}

TEST(PpmInput, RejectsDamagedFilesWithAMessage) {
  const struct {
    std::string file;
    std::string says;
  } cases[] = {
      {"", "not a binary PPM"},
      {"P3\n1 1\n255\n", "not a binary PPM"},
      {"P6\n", "width"},
      {"P6\n2 x\n255\n", "height"},
      {"P6\n0 4\n255\n", "outside"},
      {"P6\n70000 1\n255\n", "outside"},
      {"P6\n99999999 1\n255\n", "too large"},
      {"P6\n1 1\n65535\n", "8-bit"},
      {"P6\n1 1\n255", "blank"},
      {"P6\n2 2\n255\nabc", "truncated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      frames::ParsePpm(Text(c.file));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace frames_test
