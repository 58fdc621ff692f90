// Binary PPM (P6) parsing with every length checked before it is used.
#include "ppm.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace frames {
namespace {

// Largest side that libjpeg accepts.
constexpr long kMaxSide = 65500;

// Cursor over the header fields.
struct Reader {
  // file is the whole PPM in memory, and pos is the index of the next unread byte; ParsePpm starts
  // it at 2, just past "P6".
  std::span<const std::uint8_t> file;
  std::size_t pos = 0;

  // Skips blanks and comments between header fields, as the format allows.
  void SkipSeparators() {
    while (pos < file.size()) {
      // A comment stops at its newline without consuming it, so the next pass of the loop skips
      // the newline as a blank.
      if (file[pos] == '#') {
        while (pos < file.size() && file[pos] != '\n') ++pos;
      } else if (std::isspace(file[pos])) {
        ++pos;
      } else {
        return;
      }
    }
  }

  // Reads one unsigned decimal field after any separators, so a minus sign or other non-digit
  // counts as a missing field.
  long Number(const char* what) {
    SkipSeparators();
    long value = 0;
    std::size_t digits = 0;
    while (pos < file.size() && std::isdigit(file[pos])) {
      value = value * 10 + (file[pos] - '0');
      ++pos;
      // The seventh digit throws, so value never exceeds 999999 and cannot overflow long.
      if (++digits > 6) throw std::runtime_error(std::string("PPM ") + what + " is too large");
    }
    if (digits == 0) throw std::runtime_error(std::string("PPM header lacks its ") + what);
    return value;
  }
};

}  // namespace

RgbImage ParsePpm(std::span<const std::uint8_t> file) {
  if (file.size() < 2 || file[0] != 'P' || file[1] != '6') throw std::runtime_error("not a binary PPM (P6) picture");
  Reader in{file, 2};
  const long width = in.Number("width");
  const long height = in.Number("height");
  const long maxval = in.Number("maximum value");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw std::runtime_error("PPM size " + std::to_string(width) + " x " + std::to_string(height) +
                             " is outside 1 ... " + std::to_string(kMaxSide));
  if (maxval != 255)
    throw std::runtime_error("PPM maximum value is " + std::to_string(maxval) +
                             "; only 8-bit samples (255) are supported");
  // Exactly one blank separates the header from the samples.
  if (in.pos >= file.size() || !std::isspace(file[in.pos]))
    throw std::runtime_error("PPM header does not end in a blank");
  // Only this one blank is consumed, so a first sample byte that happens to equal a whitespace
  // code stays pixel data.
  ++in.pos;

  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  // pos is at most file.size() here, so the subtraction cannot wrap; for example, a 2 x 2 picture
  // needs 12 sample bytes.
  if (file.size() - in.pos < bytes)
    throw std::runtime_error("PPM samples are truncated: " + std::to_string(file.size() - in.pos) + " of " +
                             std::to_string(bytes) + " bytes");
  // Copies exactly bytes samples; anything after them is ignored.
  image.pixels.assign(file.begin() + static_cast<std::ptrdiff_t>(in.pos),
                      file.begin() + static_cast<std::ptrdiff_t>(in.pos + bytes));
  return image;
}

}  // namespace frames
