// Frame 0's picture straight from the embedded definition, decoded with libjpeg-turbo, for the window benchmarks.
#include "bench/window/frame0.h"

#include <turbojpeg.h>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"

namespace bench {

// Returns the picture of the first record whose holder is 1. A read error, or no such record,
// gives an empty span with `error` set.
std::span<const std::uint8_t> Frame0Jpeg(std::string& error) {
  const forms::definition::RecordsResult read = forms::definition::ReadRecords(Form1StoredDefinition());
  if (read.error) {
    error = read.error->message;
    return {};
  }
  for (const forms::definition::HolderRecord& record : read.records) {
    if (record.holder == 1) return record.picture;
  }
  error = "the definition has no Image1";
  return {};
}

// Reads the header for width and height and sizes the buffer to an unpadded pitch, then
// decompresses. TJFLAG_STOPONWARNING turns a warning into a failure as well. The handle is
// destroyed on every path past its creation.
std::optional<Pixels> Decode(std::span<const std::uint8_t> jpeg, int tjFormat, std::string& error) {
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) {
    error = "no JPEG decoder";
    return std::nullopt;
  }
  Pixels out;
  int subsampling = 0, colorspace = 0;
  bool ok = tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &out.width, &out.height, &subsampling,
                                &colorspace) == 0;
  if (ok) {
    // At 4 bytes per pixel, for example, a width of 512 gives a 2048-byte pitch.
    const int pitch = out.width * tjPixelSize[tjFormat];
    out.data.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(out.height));
    ok = tjDecompress2(handle, jpeg.data(), jpeg.size(), out.data.data(), out.width, pitch, out.height, tjFormat,
                       TJFLAG_STOPONWARNING) == 0;
  }
  // The message comes from the handle, so it must be read before tjDestroy.
  if (!ok) error = tjGetErrorStr2(handle);
  tjDestroy(handle);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace bench
