// Packs the 54 holders' JPEG files into the window's stored definition.
#include <limits>
#include <stdexcept>
#include <string>

#include "forms/definition/definition.h"
#include "forms/definition/layout.h"

namespace forms::definition {
namespace {

// All values are written little-endian, low byte first, which is the order the reader's Cursor
// expects.
void PutU8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
}

// Overwrites four bytes already written from `at`, which must leave at least four bytes before the
// end.
void PatchU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu);
}

}  // namespace

// Built once on first use: 40 holders from 54 down to 15, then 4, then 10 down to 1, which fills
// all 54 places.
const std::array<int, kHolderCount>& StoredOrder() {
  static const std::array<int, kHolderCount> order = [] {
    std::array<int, kHolderCount> o{};
    std::size_t i = 0;
    for (int h = 54; h >= 15; --h) o[i++] = h;
    for (int h : {14, 12, 11, 13}) o[i++] = h;
    for (int h = 10; h >= 1; --h) o[i++] = h;
    return o;
  }();
  return order;
}

void AppendHolderRecord(std::vector<std::uint8_t>& out, int holder, std::uint8_t controlId,
                        std::span<const std::uint8_t> jpeg) {
  // Everything else in a record takes at most 47 bytes, so the 64-byte margin keeps N = M + 8 and
  // the record length within 32 bits.
  if (jpeg.size() > std::numeric_limits<std::uint32_t>::max() - 64) {
    throw std::invalid_argument("Image" + std::to_string(holder) + ": picture file too large for a record");
  }
  const std::string name = "Image" + std::to_string(holder);
  const std::size_t start = out.size();
  PutU32(out, 0);  // the record length, patched once the end mark is written
  PutU8(out, controlId);
  PutU16(out, static_cast<std::uint16_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  PutU8(out, 0);
  PutU8(out, layout::kImageClass);

  const auto m = static_cast<std::uint32_t>(jpeg.size());
  PutU8(out, layout::kPicture);
  // N counts the magic and the M field, so a 30000-byte file is stored with N = 30008 and M =
  // 30000.
  PutU32(out, m + layout::kPictureHeader);
  out.insert(out.end(), std::begin(layout::kMagic), std::end(layout::kMagic));
  PutU32(out, m);
  out.insert(out.end(), jpeg.begin(), jpeg.end());

  // Settings are written in ascending code order, which the reader requires; only holders 1 to 10
  // carry enabled and drag mode, and only 1 and 2 carry setting 0x18.
  PutU8(out, layout::kPlace);
  for (std::int16_t v : layout::kPlaceTwips) PutU16(out, static_cast<std::uint16_t>(v));
  if (holder <= 10) {
    PutU8(out, layout::kEnabled);
    PutU8(out, 0);
  }
  PutU8(out, layout::kVisible);
  PutU8(out, 0);
  if (holder <= 10) {
    PutU8(out, layout::kDragMode);
    PutU8(out, 1);
  }
  if (holder <= 2) {
    PutU8(out, layout::kSetting18);
    PutU8(out, 1);
  }
  PutU8(out, layout::kEndMark);
  // The length counts its own four bytes and the end mark, but not the structure byte Pack writes
  // after the record.
  PatchU32(out, start, static_cast<std::uint32_t>(out.size() - start));
}

std::vector<std::uint8_t> Pack(const std::vector<std::vector<std::uint8_t>>& jpegs) {
  if (jpegs.size() != static_cast<std::size_t>(kHolderCount)) {
    throw std::invalid_argument("expected " + std::to_string(kHolderCount) + " picture files, got " +
                                std::to_string(jpegs.size()));
  }
  std::size_t total = 0;
  // 64 bytes per file cover each record's fixed part and settings plus the structure byte, so the
  // buffer is not regrown.
  for (const auto& j : jpegs) total += j.size() + 64;
  std::vector<std::uint8_t> out;
  out.reserve(total);
  const auto& order = StoredOrder();
  for (std::size_t place = 0; place < order.size(); ++place) {
    const int holder = order[place];
    // Files are taken by holder number while records come out in stored order: Image54 comes first
    // with control id 2, Image1 last with id 55.
    AppendHolderRecord(out, holder, static_cast<std::uint8_t>(place + layout::kFirstHolderId),
                       jpegs[static_cast<std::size_t>(holder - 1)]);
    // 0x03 after each record but the last, 0x02 after the last, so a reader knows where the holder
    // records end.
    PutU8(out, place + 1 < order.size() ? layout::kSiblingFollows : layout::kLastChild);
  }
  return out;
}

}  // namespace forms::definition
