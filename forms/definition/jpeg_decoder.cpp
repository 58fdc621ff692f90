// JPEG decoding of the holders' pictures with libjpeg-turbo.
#include "forms/definition/jpeg_decoder.h"

#include <turbojpeg.h>

#include <limits>
#include <optional>

#include "forms/definition/definition.h"

namespace forms::definition {
namespace {

// The X in each name marks the unused byte, so Bgrx puts it fourth in each pixel and Xrgb first; a
// value outside the enum decodes as RGB.
int TurboFormat(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Rgb: return TJPF_RGB;
    case PixelLayout::Bgrx: return TJPF_BGRX;
    case PixelLayout::Rgbx: return TJPF_RGBX;
    case PixelLayout::Xbgr: return TJPF_XBGR;
    case PixelLayout::Xrgb: return TJPF_XRGB;
  }
  return TJPF_RGB;
}

}  // namespace

// tjInitDecompress may return null; the constructor does not throw, and each Decode then reports
// that the decoder could not be started.
JpegDecoder::JpegDecoder() : handle_(tjInitDecompress()) {}

JpegDecoder::~JpegDecoder() {
  if (handle_ != nullptr) tjDestroy(handle_);
}

bool JpegDecoder::Decode(std::span<const std::uint8_t> jpeg, PixelLayout layout, Image& into, std::string& error,
                         int expectedWidth, int expectedHeight) {
  // The target is emptied before any check, so every early return leaves it with no picture; only
  // its layout is set on failure.
  into.width = 0;
  into.height = 0;
  into.layout = layout;
  into.pixels.clear();  // keeps its capacity for the next picture
  if (handle_ == nullptr) {
    error = "the JPEG decoder could not be started";
    return false;
  }
  if (jpeg.empty()) {
    error = "the picture file is empty";
    return false;
  }
  // The library takes sizes as unsigned long, which is 32 bits on some platforms.
  if (jpeg.size() > std::numeric_limits<unsigned long>::max()) {
    error = "the picture file is too large";
    return false;
  }
  const auto size = static_cast<unsigned long>(jpeg.size());
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle_, jpeg.data(), size, &width, &height, &subsampling, &colorspace) != 0) {
    error = std::string("the picture is not a readable JPEG file (") + tjGetErrorStr2(handle_) + ")";
    return false;
  }
  if (width <= 0 || height <= 0) {  // a tables-only stream has a header and no picture
    error = "the picture is not a readable JPEG file (it holds no image)";
    return false;
  }
  // The expected size is checked before the size limit, so a header claiming 8193 x 8192 where 512
  // x 384 is expected gets the size-mismatch message.
  if (expectedWidth > 0 && (width != expectedWidth || height != expectedHeight)) {
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not " +
            std::to_string(expectedWidth) + " x " + std::to_string(expectedHeight);
    return false;
  }
  // The product is taken in long long: 65500 x 65500 is about 4.29 billion, past the range of int.
  if (static_cast<long long>(width) * height > JpegDecoder::kMaxPixels) {
    error = "the picture's size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    return false;
  }
  // Rows are packed with no padding: 512 pixels in Rgb take 1536 bytes a row, in any four-byte
  // layout 2048, and pixels.size() is pitch times height.
  const int pitch = width * BytesPerPixel(layout);
  into.pixels.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  if (tjDecompress2(handle_, jpeg.data(), size, into.pixels.data(), width, pitch, height, TurboFormat(layout),
                    TJFLAG_STOPONWARNING) != 0) {
    error = std::string("the JPEG data does not decode (") + tjGetErrorStr2(handle_) + ")";
    // Width and height are still 0 here, as they are set only after a full decode.
    into.pixels.clear();
    return false;
  }
  into.width = width;
  into.height = height;
  return true;
}

// A decoder is made and destroyed on each call; Read keeps one decoder for all 54 pictures
// instead.
std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> jpeg, std::string& error) {
  JpegDecoder decoder;
  Image image;
  if (!decoder.Decode(jpeg, PixelLayout::Rgb, image, error)) return std::nullopt;
  return image;
}

}  // namespace forms::definition
