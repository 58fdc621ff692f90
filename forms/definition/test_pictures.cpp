// Small JPEG files made on the spot with libjpeg-turbo's encoder.
#include "forms/definition/test_pictures.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace forms::definition::testing {

std::vector<std::uint8_t> TestPixels(int width, int height, int tone) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgb[i++] = static_cast<std::uint8_t>((tone * 4) & 0xFF);
      rgb[i++] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
      rgb[i++] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
    }
  }
  return rgb;
}

std::vector<std::uint8_t> TestJpeg(int width, int height, int tone) {
  const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  if (!encoder) throw std::runtime_error("the JPEG encoder could not be started");
  const std::vector<std::uint8_t> rgb = TestPixels(width, height, tone);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  if (tjCompress2(encoder.get(), rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 75, 0) != 0) {
    tjFree(out);
    throw std::runtime_error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(encoder.get()));
  }
  std::vector<std::uint8_t> file(out, out + size);
  tjFree(out);
  return file;
}

std::vector<std::uint8_t> ClaimingSize(std::vector<std::uint8_t> jpeg, int width, int height) {
  // Segment by segment after SOI, each a marker FF xx and a 2-byte big-endian length, up to
  // SOF0 (FF C0): its length, the precision, then height and width, big-endian.
  for (std::size_t i = 2; i + 8 < jpeg.size() && jpeg[i] == 0xFF; i += 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3])) {
    if (jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
      return jpeg;
    }
    if (jpeg[i + 1] == 0xDA) break;  // the scan comes after the frame header
  }
  throw std::runtime_error("the JPEG file has no baseline frame header");
}

}  // namespace forms::definition::testing
