// Pixel geometry of the window and its display, the display's pointer scale, its edge and the window manager hints: pure, no SDL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "forms/window_definition.h"

namespace forms::sdl {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// The classic default colours of a sunken edge and of a picture box's background.
inline constexpr Rgb kEdgeShadow{128, 128, 128};
inline constexpr Rgb kEdgeDarkShadow{0, 0, 0};
inline constexpr Rgb kEdgeHighlight{255, 255, 255};
inline constexpr Rgb kEdgeLight{192, 192, 192};
inline constexpr Rgb kButtonFace{192, 192, 192};

// Everything in client-area pixels, at 15 twips to the pixel.
struct DisplayGeometry {
  int clientWidth = 0;
  int clientHeight = 0;
  Rect display;       // the display's outer box; may run below the client area
  Rect inner;         // inside the edge: where pictures are drawn and the scale spans
  Rect innerVisible;  // the part of `inner` that lies inside the client area
  int edge = 0;
  float scaleWidth = 0;
  float scaleHeight = 0;
};

DisplayGeometry MakeGeometry(const WindowDefinition& design);

// The pointer at client pixel (x, y) in the display's own scale, measured from the inner
// area's top-left corner: scale × offset / inner size, formed in double and rounded to
// float once, as the display reports it.
struct ScalePoint {
  float x = 0;
  float y = 0;
};
ScalePoint PointerToScale(const DisplayGeometry& g, int x, int y);

// The edge as filled rectangles, in drawing order (later ones cover earlier ones at the
// corners): the outer ring shadow at top and left and highlight at bottom and right, the
// inner ring dark shadow and light. Clipping to the client area is left to the drawer.
struct EdgeBand {
  Rect rect;
  Rgb colour;
};
std::vector<EdgeBand> EdgeBands(const DisplayGeometry& g);

// The _MOTIF_WM_HINTS property (flags, functions, decorations, input mode, status) that
// gives the window only what the design allows: a fixed window keeps moving and its title.
std::array<long, 5> MotifHints(const WindowDefinition& design);

}  // namespace forms::sdl
