// A reusable JPEG decoder; one per thread, since a decoder instance is not shared safely.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "forms/forms.h"

namespace forms::definition {

class JpegDecoder {
 public:
  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Decodes `jpeg` to packed RGB24. With an expected size, a picture of any other size
  // is refused from its header, before any pixel memory is taken. Any warning of the
  // decoder (damaged or cut-off data) counts as a failure, so a damaged picture is never
  // shown half grey. On failure: nullptr and the reason in `error`.
  PictureRef Decode(std::span<const std::uint8_t> jpeg, std::string& error, int expectedWidth = 0,
                    int expectedHeight = 0);

 private:
  void* handle_;
};

}  // namespace forms::definition
