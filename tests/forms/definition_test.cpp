// Tests of the stored definition: the packed layout, the stored order, reading back, and damaged definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <stdexcept>

#include "forms/definition/definition.h"
#include "forms/definition/jpeg_decoder.h"
#include "forms/definition/test_pictures.h"

namespace {

namespace def = forms::definition;
using Bytes = std::vector<std::uint8_t>;

// Test picture h is the file of holder Image(h).
const std::vector<Bytes>& Jpegs() {
  // Built once on first use; entry h - 1 holds test picture h, so every holder gets a different
  // picture.
  static const std::vector<Bytes> jpegs = [] {
    std::vector<Bytes> j;
    for (int h = 1; h <= def::kHolderCount; ++h) j.push_back(def::testing::TestJpeg(def::kPictureWidth, def::kPictureHeight, h));
    return j;
  }();
  return jpegs;
}

// The holder number is 1-based: PackWith(5, x) replaces entry 4 and packs the other 53 pictures
// unchanged.
Bytes PackWith(int holder, Bytes jpeg) {
  std::vector<Bytes> jpegs = Jpegs();
  jpegs[static_cast<std::size_t>(holder - 1)] = std::move(jpeg);
  return def::Pack(jpegs);
}

// Little-endian: bytes 46, 0, 0, 0 give 46. The top byte is widened to 32 bits before its shift,
// so values with the high bit set are handled.
std::uint32_t GetU32(const Bytes& d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at] | (d[at + 1] << 8) | (d[at + 2] << 16)) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Writes the low byte first, the inverse of GetU32.
void SetU32(Bytes& d, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Where holder Image(holder)'s record starts, found by walking the record lengths.
std::size_t RecordStart(const Bytes& d, int holder) {
  // Each record length counts from the length field up to and including the end mark, and one
  // structure byte follows it. That is why each step adds length + 1. The holder must appear in
  // StoredOrder.
  const auto& order = def::StoredOrder();
  const auto place = static_cast<std::size_t>(std::find(order.begin(), order.end(), holder) - order.begin());
  std::size_t at = 0;
  for (std::size_t i = 0; i < place; ++i) at += GetU32(d, at) + 1;
  return at;
}

// Where the picture setting (code 0x02) of a record starts: after length, id, name, zero and class.
std::size_t PictureEntry(const Bytes& d, int holder) {
  // The name length is little-endian at start + 5. For Image11 it is 7, so the picture code sits
  // at start + 4 + 1 + 2 + 7 + 1 + 1 = start + 16.
  const std::size_t start = RecordStart(d, holder);
  const std::size_t nameLength = d[start + 5] | (static_cast<std::size_t>(d[start + 6]) << 8);
  return start + 4 + 1 + 2 + nameLength + 1 + 1;
}

// Because the record length already includes its own four bytes, this is also the position of the
// structure byte that follows the record.
std::size_t RecordEnd(const Bytes& d, int holder) {  // one past the end mark
  const std::size_t start = RecordStart(d, holder);
  return start + GetU32(d, start);
}

// A definition built record by record, for faults Pack never makes.
Bytes BuildRecords(const std::vector<int>& holders) {
  // Control ids follow position, starting at 2. Every record but the last is followed by 0x03 and
  // the last by 0x02, matching what Pack writes.
  Bytes d;
  for (std::size_t i = 0; i < holders.size(); ++i) {
    def::AppendHolderRecord(d, holders[i], static_cast<std::uint8_t>(i + 2), Jpegs()[static_cast<std::size_t>(holders[i] - 1)]);
    d.push_back(i + 1 < holders.size() ? 0x03 : 0x02);
  }
  return d;
}

// The holder must be in StoredOrder.
std::vector<int> OrderWithout(int holder) {
  std::vector<int> order(def::StoredOrder().begin(), def::StoredOrder().end());
  order.erase(std::find(order.begin(), order.end(), holder));
  return order;
}

// Packed once and shared; the damage cases copy it before changing bytes.
const Bytes& Packed() {
  static const Bytes packed = def::Pack(Jpegs());
  return packed;
}

TEST(DefinitionRoundTrip, EveryHolderGetsItsOwnPicture) {
  const def::ReadResult read = def::Read(Packed());
  ASSERT_FALSE(read.error) << read.error->message;
  // Pictures are indexed by holder - 1, so frame f is Image(f + 1).
  for (int f = 0; f < def::kHolderCount; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const forms::Image& picture = read.pictures[static_cast<std::size_t>(f)];
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 384);
    std::string error;
    // Decoding the file on its own gives the reference pixels; the definition must yield exactly
    // these.
    const std::optional<forms::Image> alone = def::DecodeJpeg(Jpegs()[static_cast<std::size_t>(f)], error);
    ASSERT_TRUE(alone) << error;
    EXPECT_EQ(picture.pixels, alone->pixels);
    // The pixels are the test picture's, right way up and in RGB order, within JPEG's loss.
    const Bytes source = def::testing::TestPixels(512, 384, f + 1);
    // The four samples are the top-left, top-right, bottom-left and bottom-right pixels. A flipped
    // picture or swapped channels would move bright and dark values between them.
    for (std::size_t i : {std::size_t{0}, std::size_t{511 * 3}, std::size_t{383 * 512 * 3}, source.size() - 3}) {
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(picture.pixels[i + c], source[i + c], 6) << "byte " << i + c;
    }
  }
}

TEST(DefinitionLayout, RecordsStandInStoredOrderWithTheirSettings) {
  std::vector<int> expected;
  // The expected order is 54 down to 15, then 14, 12, 11, 13, then 10 down to 1: 40 + 4 + 10 = 54
  // records.
  for (int h = 54; h >= 15; --h) expected.push_back(h);
  expected.insert(expected.end(), {14, 12, 11, 13});
  for (int h = 10; h >= 1; --h) expected.push_back(h);

  const def::RecordsResult walked = def::ReadRecords(Packed());
  ASSERT_FALSE(walked.error) << walked.error->message;
  ASSERT_EQ(walked.records.size(), 54u);
  for (std::size_t i = 0; i < walked.records.size(); ++i) {
    const def::HolderRecord& r = walked.records[i];
    const int h = expected[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.holder, h);
    EXPECT_EQ(r.name, "Image" + std::to_string(h));
    // Control ids follow the stored position: the first record has id 2 and the 54th has id 55.
    EXPECT_EQ(r.controlId, i + 2);
    const Bytes& jpeg = Jpegs()[static_cast<std::size_t>(h - 1)];
    // The stored length N is the JPEG size plus 8: four magic bytes and the four-byte length M.
    EXPECT_EQ(r.storedLength, jpeg.size() + 8);
    EXPECT_TRUE(std::equal(r.picture.begin(), r.picture.end(), jpeg.begin(), jpeg.end()));
    // The size 7680 x 5760 is stored as two little-endian 16-bit values, 0x1E00 and 0x1680.
    EXPECT_EQ(r.place, (std::array<std::int16_t, 4>{0, 0, 7680, 5760}));
    EXPECT_EQ(r.visible, std::optional<std::uint8_t>(0));
    // Only holders 1 to 10 carry the enabled and drag-mode settings, and only holders 1 and 2
    // carry setting 0x18.
    EXPECT_EQ(r.enabled, h <= 10 ? std::optional<std::uint8_t>(0) : std::nullopt);
    EXPECT_EQ(r.dragMode, h <= 10 ? std::optional<std::uint8_t>(1) : std::nullopt);
    EXPECT_EQ(r.setting18, h <= 2 ? std::optional<std::uint8_t>(1) : std::nullopt);
  }
  // Spot checks: Image15 is 40th in the stored order and so gets id 41; Image1 is last and gets id
  // 55.
  const std::pair<int, int> ids[] = {{54, 2}, {15, 41}, {14, 42}, {12, 43}, {11, 44}, {13, 45}, {10, 46}, {1, 55}};
  for (const auto& [holder, id] : ids) {
    const int h = holder;
    const auto it = std::find_if(walked.records.begin(), walked.records.end(), [h](const auto& r) { return r.holder == h; });
    EXPECT_EQ(it->controlId, id) << "Image" << h;
  }
}

// The bytes written down by hand, so the packer and the reader cannot share a mistake.
TEST(DefinitionLayout, RecordBytesAreExact) {
  std::vector<Bytes> jpegs;
  for (int h = 1; h <= 54; ++h) jpegs.push_back({0xFF, 0xD8, static_cast<std::uint8_t>(h), 0xFF, 0xD9});
  const Bytes d = def::Pack(jpegs);

  // The record length is 46: 16 bytes up to the class, 18 for the picture entry, 9 for the place,
  // 2 for visible and 1 for the end mark.
  const Bytes image11 = {
      46, 0, 0, 0,                              // record length, to the end mark inclusive
      44,                                       // control id
      7, 0, 'I', 'm', 'a', 'g', 'e', '1', '1', 0,  // name
      0x18,                                     // class: image control
      0x02, 13, 0, 0, 0, 'l', 't', 0, 0, 5, 0, 0, 0, 0xFF, 0xD8, 11, 0xFF, 0xD9,  // picture
      0x03, 0, 0, 0, 0, 0x00, 0x1E, 0x80, 0x16,  // place and size: 0, 0, 7680, 5760
      0x08, 0,                                  // not visible
      0xFF,                                     // end mark
      0x03};                                    // a sibling follows
  // Image1 is 51 bytes: five more than Image11, from three extra two-byte settings and one fewer
  // name character.
  const Bytes image1 = {
      51, 0, 0, 0, 55, 6, 0, 'I', 'm', 'a', 'g', 'e', '1', 0, 0x18,
      0x02, 13, 0, 0, 0, 'l', 't', 0, 0, 5, 0, 0, 0, 0xFF, 0xD8, 1, 0xFF, 0xD9,
      0x03, 0, 0, 0, 0, 0x00, 0x1E, 0x80, 0x16,
      0x07, 0,     // not enabled
      0x08, 0,     // not visible
      0x0C, 1,     // drag mode 1
      0x18, 1,     // setting 0x18
      0xFF, 0x02};  // end mark; the last child
  const std::size_t at11 = RecordStart(d, 11);
  EXPECT_EQ(Bytes(d.begin() + static_cast<long>(at11), d.begin() + static_cast<long>(at11 + image11.size())), image11);
  ASSERT_GE(d.size(), image1.size());
  // Image1 is last in stored order, so its record and the final structure byte 0x02 end the
  // definition.
  EXPECT_EQ(Bytes(d.end() - static_cast<long>(image1.size()), d.end()), image1);
  // Bytes 4 to 13 hold the first record's id and name: id 2, name length 7, "Image54".
  EXPECT_EQ(Bytes(d.begin() + 4, d.begin() + 14), (Bytes{2, 7, 0, 'I', 'm', 'a', 'g', 'e', '5', '4'}));

  // One picture short of the 54 holders is refused.
  EXPECT_THROW(def::Pack(std::vector<Bytes>(53, jpegs[0])), std::invalid_argument);
}

TEST(DefinitionRoundTrip, BytesAfterTheEndOfImageInsideMChangeNothing) {
  // Entry 32 is Image33's file.
  Bytes longer = Jpegs()[32];
  // The tail starts with an end-of-image marker and then looks like the start of another picture.
  const Bytes tail = {0xFF, 0xD9, 0xFF, 0xD8, 0x00, 0xFF, 0xC0, 0x12, 0x34};
  longer.insert(longer.end(), tail.begin(), tail.end());
  const Bytes d = PackWith(33, longer);

  const def::RecordsResult walked = def::ReadRecords(d);
  ASSERT_FALSE(walked.error) << walked.error->message;
  const auto it = std::find_if(walked.records.begin(), walked.records.end(), [](const auto& r) { return r.holder == 33; });
  // The record keeps all nine extra bytes, because M covers them.
  EXPECT_EQ(it->picture.size(), Jpegs()[32].size() + 9);

  const def::ReadResult read = def::Read(d);
  ASSERT_FALSE(read.error) << read.error->message;
  std::string error;
  const std::optional<forms::Image> clean = def::DecodeJpeg(Jpegs()[32], error);
  ASSERT_TRUE(clean) << error;
  // The decoded pixels must still equal those of the clean file, so nothing after the picture's
  // own data may change them.
  EXPECT_EQ(read.pictures[32].pixels, clean->pixels);
}

struct Damage {
  const char* what;
  std::function<Bytes()> make;
  // If a cut comes before the name can be read, the message names the record by its 1-based
  // position instead.
  const char* where;  // the holder named, or the record where none can be named
  const char* fault;  // part of the message
};

TEST(JpegDecoder, AHeaderClaimingMorePixelsThanItTakesIsRefusedBeforeAnyPixelMemory) {
  // Both sizes are claimed over a real 16 x 16 picture. The decoder must fail on the size alone
  // and leave image.pixels with zero capacity, showing it reserved nothing first.
  for (const auto& [w, h] : {std::pair{8193, 8192}, std::pair{65500, 65500}}) {
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    SCOPED_TRACE(size);
    def::JpegDecoder decoder;
    forms::Image image;
    std::string error;
    EXPECT_FALSE(decoder.Decode(def::testing::ClaimingSize(def::testing::TestJpeg(16, 16, 1), w, h),
                                forms::PixelLayout::Rgb, image, error));
    EXPECT_EQ(error, "the picture's size " + size + " is out of range");
    EXPECT_EQ(image.pixels.capacity(), 0u);
  }
}

TEST(DefinitionDamaged, EachFaultIsReportedNamingItsPlace) {
  const std::vector<Damage> cases = {
      {"empty", [] { return Bytes{}; }, "holder records", "the definition is empty"},
      {"cut inside the first record length", [] { return Bytes(Packed().begin(), Packed().begin() + 2); },
       "holder record 1", "cut short in its record length"},
      {"cut inside a picture",
       [] {
         Bytes d = Packed();
         // Cutting 100 bytes into Image20's picture entry leaves its name readable, so the message
         // names it.
         d.resize(PictureEntry(d, 20) + 100);
         return d;
       },
       "Image20", "cut short: record length"},
      {"cut before a name ends",
       [] {
         Bytes d = Packed();
         // Start + 9 keeps the length, the id, the name length and only "Im". Image20 is 35th in
         // stored order (54 - 20 + 1), hence "holder record 35".
         d.resize(RecordStart(d, 20) + 9);
         return d;
       },
       "holder record 35", "cut short before the end of its name"},
      {"cut before the structure byte",
       [] {
         Bytes d = Packed();
         // Cutting at RecordEnd drops Image20's structure byte and every record after it.
         d.resize(RecordEnd(d, 20));
         return d;
       },
       "Image20", "no structure byte follows"},
      {"record length one too long",
       [] {
         Bytes d = Packed();
         const std::size_t at = RecordStart(d, 30);
         // One byte longer makes the record swallow its own structure byte, leaving 1 byte after
         // the end mark.
         SetU32(d, at, GetU32(d, at) + 1);
         return d;
       },
       "Image30", "1 bytes follow the end mark"},
      {"record length one too short",
       [] {
         Bytes d = Packed();
         const std::size_t at = RecordStart(d, 30);
         // One byte shorter makes the record end on the byte before 0xFF.
         SetU32(d, at, GetU32(d, at) - 1);
         return d;
       },
       "Image30", "ends before its end mark"},
      {"wrong magic",
       [] {
         Bytes d = Packed();
         // Picture entry + 5 is the first magic byte, 'l'.
         d[PictureEntry(d, 33) + 5] = 'L';
         return d;
       },
       "Image33", "does not start with the magic"},
      {"M is not N - 8",
       [] {
         Bytes d = Packed();
         // Picture entry + 9 is M. Lowering it by 1 breaks N = M + 8.
         const std::size_t m = PictureEntry(d, 33) + 9;
         SetU32(d, m, GetU32(d, m) - 1);
         return d;
       },
       "Image33", "is not N - 8"},
      {"N runs past the record",
       [] {
         Bytes d = Packed();
         // Picture entry + 1 is N.
         const std::size_t n = PictureEntry(d, 33) + 1;
         SetU32(d, n, GetU32(d, n) + 100);
         return d;
       },
       "Image33", "bytes past the end of the record"},
      {"unknown setting code",
       [] {
         Bytes d = Packed();
         // Image40 has no enabled or drag-mode settings, so its record ends 0x08 0x00 0xFF.
         d[RecordEnd(d, 40) - 3] = 0x09;  // the visible entry's code: 0x08 0x00 0xFF
         return d;
       },
       "Image40", "unknown setting code 0x09"},
      {"repeated setting code",
       [] {
         Bytes d = Packed();
         // Image3's settings are 0x07, 0x08, 0x0C. Rewriting the last one as 0x07 repeats a code
         // and breaks ascending order.
         d[RecordEnd(d, 3) - 3] = 0x07;  // drag mode's code: 0x0C 0x01 0xFF
         return d;
       },
       "Image3", "setting 0x07 is out of ascending order or repeated"},
      {"wrong class",
       [] {
         Bytes d = Packed();
         // The class byte sits directly before the picture code.
         d[PictureEntry(d, 3) - 1] = 0x17;
         return d;
       },
       "Image3", "class 0x17 is not an image control"},
      {"control id out of order",
       [] {
         Bytes d = Packed();
         // Start + 4 is the control id. Image15 is 40th in stored order, so its id must be 41.
         d[RecordStart(d, 15) + 4] = 40;
         return d;
       },
       "Image15", "control id 40 is not 41"},
      {"a name that is no holder",
       [] {
         Bytes d = Packed();
         // Start + 12 is the digit after "Image". Image9 is the 46th record (40 + 4 + 2).
         d[RecordStart(d, 9) + 12] = '0';  // "Image9" becomes "Image0"
         return d;
       },
       "holder record 46", "\"Image0\" is not a holder name"},
      {"bad structure byte",
       [] {
         Bytes d = Packed();
         // Only 0x03 and 0x02 appear as structure bytes in Pack's output.
         d[RecordEnd(d, 30)] = 0x04;
         return d;
       },
       "Image30", "structure byte 0x04"},
      {"bytes after the last record",
       [] {
         Bytes d = Packed();
         // One byte after Image1's final 0x02.
         d.push_back(0);
         return d;
       },
       "Image1", "1 bytes follow the last holder record"},
      {"more than 54 records",
       [] {
         Bytes d = Packed();
         // Turning the final 0x02 into 0x03 announces a sibling, so a 55th record with id 56
         // follows.
         d.back() = 0x03;
         def::AppendHolderRecord(d, 1, 56, Jpegs()[0]);
         d.push_back(0x02);
         return d;
       },
       "holder record 55", "more than 54 holder records"},
      {"missing holder", [] { return BuildRecords(OrderWithout(12)); }, "Image12", "no record in the definition"},
      {"duplicate holder",
       [] {
         // In stored order 10, 9, 8, 7 take ids 46 to 49. Replacing 8 with 7 stores Image7 under
         // ids 48 and 49.
         std::vector<int> order(def::StoredOrder().begin(), def::StoredOrder().end());
         *std::find(order.begin(), order.end(), 8) = 7;
         return BuildRecords(order);
       },
       "Image7", "stored twice, with control ids 48 and 49"},
      {"a picture that is no JPEG", [] { return PackWith(5, Bytes{'n', 'o', 't', ' ', 'J', 'P', 'E', 'G'}); }, "Image5",
       "not a readable JPEG file"},
      {"a JPEG cut off inside its scan",
       [] {
         const Bytes& whole = Jpegs()[4];
         // Half of Image5's file keeps its header but cuts the scan.
         return PackWith(5, Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
       },
       "Image5", "the JPEG data does not decode"},
      {"a picture of the wrong size", [] { return PackWith(54, def::testing::TestJpeg(256, 192, 54)); }, "Image54",
       "the picture is 256 x 192 pixels, not 512 x 384"},
      {"two bad pictures: the first in stored order is named",
       [] {
         std::vector<Bytes> jpegs = Jpegs();
         // Entries 4 and 39 are Image5 and Image40. Image40 comes first in stored order, so it is
         // the one named.
         jpegs[4] = Bytes{0xFF, 0xD8};
         jpegs[39] = Bytes{0xFF, 0xD8};
         return def::Pack(jpegs);
       },
       "Image40", "not a readable JPEG file"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes d = c.make();
    const def::ReadResult read = def::Read(d);
    ASSERT_TRUE(read.error);
    // Each case must give a BadDefinition error. Its message must contain "where: " and the fault
    // text on a single line, and no picture may keep pixels.
    EXPECT_EQ(read.error->kind, forms::ErrorKind::BadDefinition);
    const std::string& message = read.error->message;
    EXPECT_NE(message.find(std::string(c.where) + ": "), std::string::npos) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    for (const auto& picture : read.pictures) EXPECT_TRUE(picture.pixels.empty());
  }
}

}  // namespace
