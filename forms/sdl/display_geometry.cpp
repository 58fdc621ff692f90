// Pixel geometry of the window and its display, the pointer scale, the edge and the window manager hints.
#include "forms/sdl/display_geometry.h"

#include <algorithm>

namespace forms::sdl {

namespace {

int ToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// Motif window manager hint bits.
constexpr long kHintsFunctions = 1L << 0;
constexpr long kHintsDecorations = 1L << 1;
constexpr long kFuncResize = 1L << 1;
constexpr long kFuncMove = 1L << 2;
constexpr long kFuncMinimize = 1L << 3;
constexpr long kFuncMaximize = 1L << 4;
constexpr long kFuncClose = 1L << 5;
constexpr long kDecorBorder = 1L << 1;
constexpr long kDecorResizeH = 1L << 2;
constexpr long kDecorTitle = 1L << 3;
constexpr long kDecorMenu = 1L << 4;
constexpr long kDecorMinimize = 1L << 5;
constexpr long kDecorMaximize = 1L << 6;

}  // namespace

DisplayGeometry MakeGeometry(const WindowDefinition& design) {
  DisplayGeometry g;
  g.clientWidth = ToPixels(design.clientWidthTwips);
  g.clientHeight = ToPixels(design.clientHeightTwips);
  // Aligned to the top: the runtime keeps the display at the client area's top and as
  // wide as it, whatever was stored; only the height stays as stored.
  g.display = {0, 0, g.clientWidth, ToPixels(design.displayHeightTwips)};
  g.edge = design.displayEdgePixels;
  g.inner = {g.display.x + g.edge, g.display.y + g.edge, std::max(0, g.display.w - 2 * g.edge),
             std::max(0, g.display.h - 2 * g.edge)};
  g.innerVisible = g.inner;
  g.innerVisible.w = std::max(0, std::min(g.inner.w, g.clientWidth - g.inner.x));
  g.innerVisible.h = std::max(0, std::min(g.inner.h, g.clientHeight - g.inner.y));
  g.scaleWidth = design.displayScaleWidth;
  g.scaleHeight = design.displayScaleHeight;
  return g;
}

ScalePoint PointerToScale(const DisplayGeometry& g, int x, int y) {
  const double px = x - g.inner.x;
  const double py = y - g.inner.y;
  return {static_cast<float>(static_cast<double>(g.scaleWidth) * px / g.inner.w),
          static_cast<float>(static_cast<double>(g.scaleHeight) * py / g.inner.h)};
}

std::vector<EdgeBand> EdgeBands(const DisplayGeometry& g) {
  std::vector<EdgeBand> bands;
  const Rect d = g.display;
  // Each ring is one pixel: top and left first, then bottom and right over the corners
  // they share, as a sunken edge is drawn.
  const Rgb topLeft[2] = {kEdgeShadow, kEdgeDarkShadow};
  const Rgb bottomRight[2] = {kEdgeHighlight, kEdgeLight};
  for (int ring = 0; ring < g.edge && ring < 2; ++ring) {
    const int x0 = d.x + ring;
    const int y0 = d.y + ring;
    const int w = d.w - 2 * ring;
    const int h = d.h - 2 * ring;
    if (w <= 0 || h <= 0) break;
    bands.push_back({{x0, y0, w, 1}, topLeft[ring]});
    bands.push_back({{x0, y0, 1, h}, topLeft[ring]});
    bands.push_back({{x0, y0 + h - 1, w, 1}, bottomRight[ring]});
    bands.push_back({{x0 + w - 1, y0, 1, h}, bottomRight[ring]});
  }
  return bands;
}

std::array<long, 5> MotifHints(const WindowDefinition& design) {
  long functions = kFuncMove;
  long decorations = kDecorBorder | kDecorTitle;
  if (design.resizable) {
    functions |= kFuncResize;
    decorations |= kDecorResizeH;
  }
  if (design.controlBox) {
    functions |= kFuncClose;
    decorations |= kDecorMenu;
  }
  if (design.minButton) {
    functions |= kFuncMinimize;
    decorations |= kDecorMinimize;
  }
  if (design.maxButton) {
    functions |= kFuncMaximize;
    decorations |= kDecorMaximize;
  }
  return {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
}

}  // namespace forms::sdl
