// A stored definition cut off inside its first record, in place of the built-in one: the program must refuse it.
#include "assets/form1_stored.h"

std::span<const std::uint8_t> Form1StoredDefinition() {
  // Record length 64, control id 2, a name of 7 bytes "Image54", then nothing more.
  static const std::uint8_t bytes[] = {64, 0, 0, 0, 2, 7, 0, 'I', 'm', 'a', 'g', 'e', '5', '4', 0, 0x18};
  return bytes;
}
