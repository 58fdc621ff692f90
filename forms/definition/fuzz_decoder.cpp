// libFuzzer target: one picture through the JPEG decoder, in each pixel layout a display may ask for.
#include <turbojpeg.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "forms/definition/jpeg_decoder.h"

namespace {

void Require(bool ok) {
  if (!ok) __builtin_trap();
}

// Headers may claim pictures far larger than any input could fill; decoding those only
// spends the run on clearing memory. Those too large for the decoder are kept: it refuses
// them from the header, decoding nothing, and that refusal is under test too.
bool WorthDecoding(std::span<const std::uint8_t> jpeg, long long& pixels) {
  static tjhandle header = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  pixels = 0;
  if (tjDecompressHeader3(header, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                          &subsampling, &colorspace) != 0) {
    return true;  // the decoder's own refusal is what is under test
  }
  pixels = static_cast<long long>(width) * height;
  return pixels <= 1024LL * 1024LL || pixels > forms::definition::JpegDecoder::kMaxPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using forms::Image;
  using forms::PixelLayout;
  const std::span<const std::uint8_t> jpeg(data, size);
  long long pixels = 0;
  if (!WorthDecoding(jpeg, pixels)) return 0;

  // One decoder and one image for every run, reused as the runtime reuses its own.
  static forms::definition::JpegDecoder decoder;
  static Image image;
  static constexpr PixelLayout kLayouts[] = {PixelLayout::Rgb, PixelLayout::Bgrx, PixelLayout::Rgbx,
                                             PixelLayout::Xbgr, PixelLayout::Xrgb};
  const PixelLayout layout = kLayouts[size % std::size(kLayouts)];

  std::string error;
  const bool decoded = decoder.Decode(jpeg, layout, image, error);
  Require(!decoded || pixels <= forms::definition::JpegDecoder::kMaxPixels);
  if (decoded) {
    Require(error.empty() && image.width > 0 && image.height > 0 && image.layout == layout);
    Require(image.pixels.size() == static_cast<std::size_t>(image.Pitch()) * static_cast<std::size_t>(image.height));
    if (layout != PixelLayout::Rgb) {
      // The unused byte is set, so that a texture can take the pixels as they are.
      const std::size_t unused = layout == PixelLayout::Xbgr || layout == PixelLayout::Xrgb ? 0 : 3;
      for (std::size_t i = unused; i < image.pixels.size(); i += 4) Require(image.pixels[i] == 255);
    }
  } else {
    Require(!error.empty() && image.width == 0 && image.pixels.empty());
  }

  // Where the size is known, any other is refused from the header, decoding nothing.
  error.clear();
  if (decoder.Decode(jpeg, layout, image, error, 512, 384)) {
    Require(image.width == 512 && image.height == 384);
  } else {
    Require(!error.empty() && image.pixels.empty());
  }
  return 0;
}
