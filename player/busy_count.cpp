// The busy count that paces playback.
#include "player/busy_count.h"

namespace player {

namespace {

// Tells the compiler the counter may be looked at after every step, so the loop
// stays a real count of k + 1 steps instead of being folded into its result.
inline void KeepCounting(Variant& counter) {
#if defined(__GNUC__) || defined(__clang__)
  asm volatile("" : : "g"(&counter) : "memory");
#else
  static_cast<void>(*static_cast<volatile Variant*>(&counter));
#endif
}

}  // namespace

Variant CountTo(const Variant& end) {
  // A For loop over variants: counter from 0, step 1, while not above the end
  // as it stood when the count began.
  const Variant limit = end;
  Variant counter = 0_i;
  while (counter <= limit) {
    counter = counter + 1_i;
    KeepCounting(counter);
  }
  return counter;
}

}  // namespace player
