// The busy count that paces playback: the only thing that sets how long a frame stays on screen.
#pragma once

#include "player/variant.h"

namespace player {

// Counts a variant counter from 0 up to `end` in steps of 1 and returns the
// counter as the count left it, which is the number of steps made: end + 1 for a
// whole end of 0 or more, floor(end) + 1 for a fractional one, 0 below 0.
// Every step really adds and compares; the optimiser may not drop or fold it.
Variant CountTo(const Variant& end);

}  // namespace player
