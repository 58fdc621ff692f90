// Character-to-text service of the forms runtime.
#include "forms/forms.h"

namespace forms {

std::u16string CharToText(std::int16_t code) {
  // Widening with the sign then taking one 16-bit unit maps -1 to U+FFFF, as the
  // unit wraps; any code keeps exactly one unit of text.
  const auto widened = static_cast<std::int32_t>(code);
  return std::u16string(1, static_cast<char16_t>(static_cast<std::uint32_t>(widened) & 0xFFFFu));
}

}  // namespace forms
