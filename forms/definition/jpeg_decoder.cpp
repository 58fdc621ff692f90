// JPEG decoding of the holders' pictures with libjpeg-turbo.
#include "forms/definition/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>
#include <utility>

#include "forms/definition/definition.h"

namespace forms::definition {
namespace {

// A picture larger than this is refused rather than allocated: no file of ours comes close,
// and a damaged header can claim up to 65500 x 65500 pixels.
constexpr long long kMaxPixels = 8192LL * 8192LL;

}  // namespace

JpegDecoder::JpegDecoder() : handle_(tjInitDecompress()) {}

JpegDecoder::~JpegDecoder() {
  if (handle_ != nullptr) tjDestroy(handle_);
}

PictureRef JpegDecoder::Decode(std::span<const std::uint8_t> jpeg, std::string& error, int expectedWidth,
                               int expectedHeight) {
  if (handle_ == nullptr) {
    error = "the JPEG decoder could not be started";
    return nullptr;
  }
  if (jpeg.empty()) {
    error = "the picture file is empty";
    return nullptr;
  }
  // TurboJPEG takes the size as unsigned long, which is 32 bits on Windows.
  if (!std::in_range<unsigned long>(jpeg.size())) {
    error = "the picture file is too large";
    return nullptr;
  }
  const auto size = static_cast<unsigned long>(jpeg.size());
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle_, jpeg.data(), size, &width, &height, &subsampling, &colorspace) != 0) {
    error = std::string("the picture is not a readable JPEG file (") + tjGetErrorStr2(handle_) + ")";
    return nullptr;
  }
  if (width <= 0 || height <= 0) {  // a tables-only stream has a header and no picture
    error = "the picture is not a readable JPEG file (it holds no image)";
    return nullptr;
  }
  if (expectedWidth > 0 && (width != expectedWidth || height != expectedHeight)) {
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not " +
            std::to_string(expectedWidth) + " x " + std::to_string(expectedHeight);
    return nullptr;
  }
  if (static_cast<long long>(width) * height > kMaxPixels) {
    error = "the picture's size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    return nullptr;
  }
  auto picture = std::make_shared<Picture>();
  picture->width = width;
  picture->height = height;
  picture->rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  if (tjDecompress2(handle_, jpeg.data(), size, picture->rgb.data(), width, 0, height, TJPF_RGB,
                    TJFLAG_STOPONWARNING) != 0) {
    error = std::string("the JPEG data does not decode (") + tjGetErrorStr2(handle_) + ")";
    return nullptr;
  }
  return picture;
}

PictureRef DecodeJpeg(std::span<const std::uint8_t> jpeg, std::string& error) {
  JpegDecoder decoder;
  return decoder.Decode(jpeg, error);
}

}  // namespace forms::definition
