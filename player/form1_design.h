// Form1's stored window and display settings, which the runtime creates the window from.
#pragma once

#include "forms/window_definition.h"

namespace player {

// Caption, fixed 516 x 386 client area, no control box or buttons, and the display's
// 2-pixel sunken edge and user scale.
const forms::WindowDefinition& Form1Design();

}  // namespace player
