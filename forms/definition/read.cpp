// Reads the window's stored definition back: walks the holder records and decodes their pictures.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "forms/definition/definition.h"
#include "forms/definition/jpeg_decoder.h"
#include "forms/definition/layout.h"

namespace forms::definition {
namespace {

// Reads little-endian values from a span and never past its end: every read says
// whether the bytes were there, and a failed read leaves the position unchanged.
class Cursor {
 public:
  // The cursor keeps only a view, so the bytes must outlive it.
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Left() const { return bytes_.size() - pos_; }

  // Comparing n with what is left, rather than adding n to the position, keeps a huge n from
  // wrapping past the check.
  bool Take(std::size_t n, std::span<const std::uint8_t>& out) {
    if (n > Left()) return false;
    out = bytes_.subspan(pos_, n);
    pos_ += n;
    return true;
  }
  bool U8(std::uint8_t& v) {
    std::span<const std::uint8_t> b;
    if (!Take(1, b)) return false;
    v = b[0];
    return true;
  }
  bool U16(std::uint16_t& v) {
    std::span<const std::uint8_t> b;
    if (!Take(2, b)) return false;
    v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::span<const std::uint8_t> b;
    if (!Take(4, b)) return false;
    v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Formats a byte for messages, for example 0x18 as "0x18".
std::string Hex(std::uint8_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(v));
  return text;
}

std::string HolderName(int holder) { return "Image" + std::to_string(holder); }

// Every reader fault is kind BadDefinition and reads "where: what" on one line; odd name bytes
// reach it only through Printable, which escapes them.
RuntimeError Fault(const std::string& where, const std::string& what) {
  return RuntimeError{ErrorKind::BadDefinition, where + ": " + what};
}

// The holder number of a name "Image1" … "Image54" as stored, or 0 for any other name.
int ParseHolderName(std::span<const std::uint8_t> name) {
  static constexpr char kPrefix[] = "Image";
  constexpr std::size_t prefix = sizeof kPrefix - 1;
  // Only "Image" plus one or two digits passes; "Image0" parses to 0 and "Image55" to 55, and both
  // are refused as 0.
  if (name.size() < prefix + 1 || name.size() > prefix + 2) return 0;
  if (!std::equal(kPrefix, kPrefix + prefix, name.begin())) return 0;
  if (name[prefix] == '0') return 0;  // "Image07" is not Image7
  int number = 0;
  for (std::size_t i = prefix; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    number = number * 10 + (name[i] - '0');
  }
  return number <= kHolderCount ? number : 0;
}

// A stored name shown safely in a one-line message, however odd its bytes.
std::string Printable(std::span<const std::uint8_t> name) {
  // At most 24 bytes are shown; control bytes, non-ASCII bytes, quotes and backslashes become
  // \xNN, so byte 0x0A shows as \x0A and the message stays on one line.
  constexpr std::size_t kShown = 24;
  std::string out = "\"";
  for (std::size_t i = 0; i < name.size() && i < kShown; ++i) {
    const std::uint8_t b = name[i];
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      out += static_cast<char>(b);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", static_cast<unsigned>(b));
      out += esc;
    }
  }
  if (name.size() > kShown) out += "...";
  return out + "\"";
}

// Reads the setting entries after the class byte up to and including the end mark,
// which must be the record's last byte. Returns the fault, if any, without its place.
std::optional<std::string> ReadSettings(Cursor& body, HolderRecord& record) {
  // Starting below every code lets any first code through; requiring each code to be above the
  // last also means no setting appears twice.
  int previous = -1;
  for (;;) {
    std::uint8_t code = 0;
    if (!body.U8(code)) return "the record ends before its end mark " + Hex(layout::kEndMark);
    if (code == layout::kEndMark) {
      // The end mark must be the record's last byte, so the record length and the settings must
      // agree exactly.
      if (body.Left() != 0) {
        return std::to_string(body.Left()) + " bytes follow the end mark inside the record length";
      }
      return std::nullopt;
    }
    if (code <= previous) return "setting " + Hex(code) + " is out of ascending order or repeated";
    previous = code;
    const std::string cutShort = "setting " + Hex(code) + " is cut short by the end of the record";
    switch (code) {
      case layout::kPicture: {
        std::uint32_t n = 0;
        if (!body.U32(n)) return cutShort;
        if (n < layout::kPictureHeader) {
          return "stored picture length N = " + std::to_string(n) + " is shorter than its 8-byte header";
        }
        // With N at least 8 and no more than what is left, the magic and M reads below cannot
        // fail, so their results are not checked.
        if (n > body.Left()) {
          return "stored picture length N = " + std::to_string(n) + " runs " + std::to_string(n - body.Left()) +
                 " bytes past the end of the record";
        }
        std::span<const std::uint8_t> magic;
        std::uint32_t m = 0;
        body.Take(sizeof layout::kMagic, magic);
        body.U32(m);
        if (!std::equal(magic.begin(), magic.end(), std::begin(layout::kMagic))) {
          return "stored picture does not start with the magic \"lt\" and two zero bytes";
        }
        // For example N = 30008 requires M = 30000; the Take of M bytes then cannot fail, as N
        // fits in the record.
        if (m != n - layout::kPictureHeader) {
          return "picture length M = " + std::to_string(m) + " is not N - 8 = " +
                 std::to_string(n - layout::kPictureHeader);
        }
        body.Take(m, record.picture);
        record.storedLength = n;
        break;
      }
      case layout::kPlace: {
        std::array<std::int16_t, 4> place{};
        for (auto& v : place) {
          std::uint16_t raw = 0;
          if (!body.U16(raw)) return cutShort;
          // The raw 16-bit value is reinterpreted as signed, so 0xFFFF reads as -1.
          v = static_cast<std::int16_t>(raw);
        }
        record.place = place;
        break;
      }
      case layout::kEnabled:
      case layout::kVisible:
      case layout::kDragMode:
      case layout::kSetting18: {
        std::uint8_t v = 0;
        if (!body.U8(v)) return cutShort;
        auto& slot = code == layout::kEnabled   ? record.enabled
                     : code == layout::kVisible ? record.visible
                     : code == layout::kDragMode ? record.dragMode
                                                 : record.setting18;
        slot = v;
        break;
      }
      // A setting of unknown code has no known length, so the walk cannot step over it and stops
      // here.
      default:
        return "unknown setting code " + Hex(code);
    }
  }
}

// Reads one record starting at the cursor; `place` is its place in stored order.
std::optional<RuntimeError> ReadRecord(Cursor& all, std::size_t place, HolderRecord& record) {
  // Faults met before the name is read can only name the record by its 1-based place.
  const std::string ordinal = "holder record " + std::to_string(place + 1);
  // The fixed part: length, id, name length, the shortest name, its zero byte, class, end mark.
  constexpr std::uint32_t kShortest = 4 + 1 + 2 + 6 + 1 + 1 + 1;
  std::uint32_t length = 0;
  if (!all.U32(length)) return Fault(ordinal, "cut short in its record length");
  if (length < kShortest) return Fault(ordinal, "record length " + std::to_string(length) + " is too short");
  // A record cut short by the end of the definition is still named if its name survives.
  const std::size_t missing = length - 4 > all.Left() ? length - 4 - all.Left() : 0;
  std::span<const std::uint8_t> bodyBytes;
  all.Take(length - 4 - missing, bodyBytes);
  Cursor body(bodyBytes);

  std::uint16_t nameLength = 0;
  std::span<const std::uint8_t> name;
  // On a cut-off record the name read fails on the missing bytes; otherwise the name length itself
  // runs past the record's own length.
  if (!body.U8(record.controlId) || !body.U16(nameLength) || !body.Take(nameLength, name)) {
    return Fault(ordinal, missing != 0 ? "cut short before the end of its name"
                                       : "name length " + std::to_string(nameLength) + " runs past the end of the record");
  }
  record.holder = ParseHolderName(name);
  if (record.holder == 0) return Fault(ordinal, Printable(name) + " is not a holder name (Image1 to Image54)");
  record.name.assign(name.begin(), name.end());
  // Once the name is read, a record cut off by the end of the input is reported under its name.
  if (missing != 0) {
    return Fault(record.name, "cut short: record length " + std::to_string(length) + " runs " +
                                  std::to_string(missing) + " bytes past the end of the definition");
  }

  // Places run from 0 to 53, so the expected id stays between 2 and 55 and the cast never wraps.
  const std::uint8_t expectedId = static_cast<std::uint8_t>(place + layout::kFirstHolderId);
  std::uint8_t zero = 0;
  std::uint8_t cls = 0;
  if (!body.U8(zero) || zero != 0) return Fault(record.name, "the name is not followed by a zero byte");
  if (record.controlId != expectedId) {
    return Fault(record.name, "control id " + std::to_string(record.controlId) + " is not " +
                                  std::to_string(expectedId) + ", its place in stored order + 2");
  }
  // If the class byte is missing, cls stays 0 and the message shows 0x00.
  if (!body.U8(cls) || cls != layout::kImageClass) {
    return Fault(record.name, "class " + Hex(cls) + " is not an image control (" + Hex(layout::kImageClass) + ")");
  }
  if (auto fault = ReadSettings(body, record)) return Fault(record.name, *fault);
  // A present picture setting always has N of at least 8, so a zero length can only mean the
  // record has no picture setting.
  if (record.storedLength == 0) return Fault(record.name, "the record carries no picture");
  return std::nullopt;
}

}  // namespace

// Records are read until a structure byte of 0x02; a 55th record is refused before it is read, and
// records read before any fault stay in the result.
RecordsResult ReadRecords(std::span<const std::uint8_t> stored) {
  RecordsResult result;
  if (stored.empty()) {
    result.error = Fault("holder records", "the definition is empty");
    return result;
  }
  Cursor all(stored);
  for (std::size_t place = 0;; ++place) {
    if (place == static_cast<std::size_t>(kHolderCount)) {
      result.error = Fault("holder record " + std::to_string(place + 1), "there are more than 54 holder records");
      return result;
    }
    HolderRecord record;
    if (auto fault = ReadRecord(all, place, record)) {
      result.error = std::move(fault);
      return result;
    }
    result.records.push_back(std::move(record));
    const std::string& name = result.records.back().name;
    std::uint8_t structure = 0;
    if (!all.U8(structure)) {
      result.error = Fault(name, "cut short: no structure byte follows the record");
      return result;
    }
    if (structure == layout::kSiblingFollows) continue;
    if (structure != layout::kLastChild) {
      result.error = Fault(name, "structure byte " + Hex(structure) + " after the record is neither " +
                                     Hex(layout::kSiblingFollows) + " nor " + Hex(layout::kLastChild));
      return result;
    }
    // Trailing bytes are a fault, yet the records already read are still returned with it.
    if (all.Left() != 0) {
      result.error = Fault(name, std::to_string(all.Left()) + " bytes follow the last holder record");
    }
    return result;
  }
}

// ReadRecords checks neither duplicates nor the count, so both are checked here: a second record
// for a holder is a fault naming both control ids, and a walk that ends early leaves some holder
// without a record.
HolderFiles FindHolders(std::span<const std::uint8_t> stored) {
  HolderFiles result;
  RecordsResult walked = ReadRecords(stored);
  if (walked.error) {
    result.error = std::move(walked.error);
    return result;
  }
  const auto& records = walked.records;

  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::array<std::size_t, kHolderCount> byHolder;
  byHolder.fill(kNone);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::size_t& slot = byHolder[static_cast<std::size_t>(records[i].holder - 1)];
    if (slot != kNone) {
      result.error = Fault(records[i].name, "stored twice, with control ids " + std::to_string(records[slot].controlId) +
                                                " and " + std::to_string(records[i].controlId));
      return result;
    }
    slot = i;
  }
  for (int h = 1; h <= kHolderCount; ++h) {
    if (byHolder[static_cast<std::size_t>(h - 1)] == kNone) {
      result.error = Fault(HolderName(h), "no record in the definition");
      return result;
    }
  }
  // The spans point into `stored`, which must outlive the result; jpegs go by holder number, order
  // by place in the definition.
  for (std::size_t f = 0; f < byHolder.size(); ++f) result.jpegs[f] = records[byHolder[f]].picture;
  for (std::size_t i = 0; i < records.size(); ++i) result.order[i] = records[i].holder;
  return result;
}

RuntimeError PictureFault(int holder, const std::string& why) { return Fault(HolderName(holder), why); }

// One decoder serves all 54 pictures, reusing its state; pictures are decoded in stored order, so
// the fault reported is the first one in the definition.
ReadResult Read(std::span<const std::uint8_t> stored) {
  ReadResult result;
  const HolderFiles files = FindHolders(stored);
  if (files.error) {
    result.error = files.error;
    return result;
  }
  // In stored order, so that the fault reported is the first a reader of the records meets.
  JpegDecoder decoder;
  for (const int holder : files.order) {
    const auto f = static_cast<std::size_t>(holder - 1);
    std::string why;
    // Passing the expected 512 x 384 refuses a picture of any other size from its header, before
    // pixel memory is taken.
    if (!decoder.Decode(files.jpegs[f], PixelLayout::Rgb, result.pictures[f], why, kPictureWidth, kPictureHeight)) {
      result.error = PictureFault(holder, why);
      // Pictures decoded before the fault are dropped, so a failed Read returns none.
      result.pictures = {};
      return result;
    }
  }
  return result;
}

}  // namespace forms::definition
