// The window's stored definition: packing the 54 holder records, reading them back, decoding their pictures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "forms/image.h"

namespace forms::definition {

inline constexpr int kHolderCount = 54;
inline constexpr int kPictureWidth = 512;
inline constexpr int kPictureHeight = 384;

// Holder numbers in the order their records are stored: Image54 first, Image1 last,
// with Image14, Image12, Image11, Image13 between Image15 and Image10. A record's
// control id is its place in this order plus 2.
const std::array<int, kHolderCount>& StoredOrder();

// One holder's stored settings, as read back (for tests and for the reader's checks).
// A setting the record does not carry is left empty.
struct HolderRecord {
  std::uint8_t controlId = 0;               // place in stored order + 2
  std::string name;                         // "Image1" … "Image54"
  int holder = 0;                           // the number in the name
  std::uint32_t storedLength = 0;           // N: the stored picture's bytes, header included
  std::span<const std::uint8_t> picture;    // the M = N - 8 bytes of the JPEG file, in place
  std::optional<std::array<std::int16_t, 4>> place;  // left, top, width, height in twips
  std::optional<std::uint8_t> enabled;      // setting 0x07
  std::optional<std::uint8_t> visible;      // setting 0x08
  std::optional<std::uint8_t> dragMode;     // setting 0x0C
  std::optional<std::uint8_t> setting18;    // setting 0x18
};

// Every record in stored order, with the framing, lengths, names, setting codes and
// stored-picture headers checked; the pictures are not decoded. On a fault, the
// records read before it and the error.
struct RecordsResult {
  std::vector<HolderRecord> records;
  std::optional<RuntimeError> error;
};
RecordsResult ReadRecords(std::span<const std::uint8_t> stored);

// The packed definition of the 54 holders; jpegs[0] is Image1's file, byte for byte.
// Throws std::invalid_argument unless there are exactly 54 files that each fit a record.
std::vector<std::uint8_t> Pack(const std::vector<std::vector<std::uint8_t>>& jpegs);

// Appends one holder's record, with the settings that holder carries, and without the
// structure byte that follows it. Lets tests build definitions Pack never would.
void AppendHolderRecord(std::vector<std::uint8_t>& out, int holder, std::uint8_t controlId,
                        std::span<const std::uint8_t> jpeg);

// Where each holder's JPEG file lies in the definition. Walks the records, finds each
// holder by its number and checks every length, the magic and M = N - 8; decodes
// nothing. On any fault: the error (kind BadDefinition, one line naming the holder or
// record and the fault) and no files. Never reads outside `stored`.
struct HolderFiles {
  std::array<std::span<const std::uint8_t>, kHolderCount> jpegs;  // jpegs[f] is Image(f+1)'s file
  std::array<int, kHolderCount> order{};                          // holder numbers as their records lie
  std::optional<RuntimeError> error;
};
HolderFiles FindHolders(std::span<const std::uint8_t> stored);

// The error for holder Image<holder>'s picture, which does not decode as it must.
RuntimeError PictureFault(int holder, const std::string& why);

// Every holder's picture decoded to RGB and checked for 512 x 384, each exactly once and
// bounded by its M; the way tests and tools read a whole definition. On any fault: the
// first in stored order, as FindHolders or PictureFault words it, and no pictures.
struct ReadResult {
  std::array<Image, kHolderCount> pictures;  // pictures[f] is Image(f+1)'s
  std::optional<RuntimeError> error;
};
ReadResult Read(std::span<const std::uint8_t> stored);

// Decodes one JPEG file to RGB. On failure: nothing, and `error` says why.
std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> jpeg, std::string& error);

}  // namespace forms::definition
