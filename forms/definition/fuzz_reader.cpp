// libFuzzer target: the definition reader on arbitrary bytes must stay inside them and answer sanely.
#include <cstddef>
#include <cstdint>
#include <span>

#include "forms/definition/definition.h"

namespace {

// A failed check traps at once, which libFuzzer records as a crash together with the input that
// caused it.
void Require(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace def = forms::definition;
  const std::span<const std::uint8_t> stored(data, size);

  // Records returned before a fault are checked too: each must name a real holder, its picture
  // must lie wholly inside the input, and N must be M + 8.
  const def::RecordsResult walked = def::ReadRecords(stored);
  for (const auto& record : walked.records) {
    Require(record.holder >= 1 && record.holder <= def::kHolderCount);
    // The offset is compared with size minus the picture's size, after that size is known not to
    // exceed the input, so no sum or difference here can wrap.
    Require(record.picture.data() >= data && record.picture.size() <= size &&
            static_cast<std::size_t>(record.picture.data() - data) <= size - record.picture.size());
    Require(record.storedLength == record.picture.size() + 8);
  }

  // A failed Read must give one line of kind BadDefinition and no pictures; a successful one
  // implies the record walk found all 54 records and every picture is 512 x 384 RGB.
  const def::ReadResult read = def::Read(stored);
  if (read.error) {
    Require(read.error->kind == forms::ErrorKind::BadDefinition);
    Require(!read.error->message.empty() && read.error->message.find('\n') == std::string::npos);
    for (const auto& picture : read.pictures) Require(picture.width == 0 && picture.pixels.empty());
  } else {
    Require(!walked.error && walked.records.size() == static_cast<std::size_t>(def::kHolderCount));
    for (const auto& picture : read.pictures) {
      Require(picture.width == def::kPictureWidth && picture.height == def::kPictureHeight &&
              picture.pixels.size() == static_cast<std::size_t>(def::kPictureWidth * def::kPictureHeight * 3));
    }
  }
  return 0;
}
