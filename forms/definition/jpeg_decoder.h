// A reusable JPEG decoder; one per thread, since a decoder instance is not shared safely.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "forms/image.h"

namespace forms::definition {

class JpegDecoder {
 public:
  // A picture larger than this is refused from its header, before any pixel memory is
  // taken: no file of ours comes close, and a damaged header can claim up to 65500 x 65500.
  static constexpr long long kMaxPixels = 8192LL * 8192LL;

  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Decodes `jpeg` into `into` with its pixels in `layout`, reusing the memory `into`
  // already holds. With an expected size, a picture of any other size is refused from its
  // header, before any pixel memory is taken. Any warning of the decoder (damaged or
  // cut-off data) counts as a failure, so a damaged picture is never shown half grey.
  // On failure: false, the reason in `error`, and `into` holds no picture.
  bool Decode(std::span<const std::uint8_t> jpeg, PixelLayout layout, Image& into, std::string& error,
              int expectedWidth = 0, int expectedHeight = 0);

 private:
  void* handle_;
};

}  // namespace forms::definition
