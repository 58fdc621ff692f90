// The window's stored settings as the real runtime turns them into pixels, pointer scale, edge and frame hints.
#include <gtest/gtest.h>

#include "forms/sdl/display_geometry.h"
#include "player/form1_design.h"

namespace forms::sdl {
namespace {

const DisplayGeometry& Form1() {
  static const DisplayGeometry g = MakeGeometry(player::Form1Design());
  return g;
}

TEST(Geometry, Form1ShowsOneFrameInsideTheEdgeAndHidesTheDisplaysLowerRows) {
  const DisplayGeometry& g = Form1();
  EXPECT_EQ(g.clientWidth, 516);
  EXPECT_EQ(g.clientHeight, 386);
  EXPECT_EQ(g.display.w, 516);
  EXPECT_EQ(g.display.h, 768);
  EXPECT_EQ(g.inner.x, 2);
  EXPECT_EQ(g.inner.y, 2);
  EXPECT_EQ(g.inner.w, 512);
  EXPECT_EQ(g.inner.h, 764);
  EXPECT_EQ(g.innerVisible.w, 512);
  EXPECT_EQ(g.innerVisible.h, 384);
}

TEST(Geometry, DisplayIsAlignedToTheTopAndAsWideAsTheClientArea) {
  WindowDefinition d = player::Form1Design();
  d.displayLeftTwips = 300;
  d.displayTopTwips = 150;
  d.displayWidthTwips = 1500;
  const DisplayGeometry g = MakeGeometry(d);
  EXPECT_EQ(g.display.x, 0);
  EXPECT_EQ(g.display.y, 0);
  EXPECT_EQ(g.display.w, 516);
}

// Client pixel (2 + px, 2 + py) is inner pixel (px, py).
TEST(PointerScale, MatchesTheDisplaysScaleAtItsEdges) {
  struct Case {
    int px, py;
    float x, y;
  };
  const Case cases[] = {
      {0, 0, 0.0f, 0.0f},
      {1, 0, 0.0290680f, 0.0f},
      {0, 1, 0.0f, 0.0390625f},
      {511, 0, 14.853730f, 0.0f},
      {0, 383, 0.0f, 14.9609375f},
      {511, 383, 14.853730f, 14.9609375f},
      {-2, -2, -0.0581360f, -0.078125f},  // over the edge, as reported while a button is held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "inner pixel " << c.px << ", " << c.py);
    const ScalePoint p = PointerToScale(Form1(), 2 + c.px, 2 + c.py);
    EXPECT_NEAR(p.x, c.x, 5e-7f);
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
  // Y is exact: 29.84375 / 764 is 5/128.
  EXPECT_EQ(PointerToScale(Form1(), 2, 2 + 383).y, 14.9609375f);
}

TEST(PointerScale, NoVisiblePixelReachesTheFarEdgeOfTheScale) {
  const DisplayGeometry& g = Form1();
  const ScalePoint last = PointerToScale(g, g.innerVisible.x + g.innerVisible.w - 1,
                                         g.innerVisible.y + g.innerVisible.h - 1);
  EXPECT_LT(last.x, g.scaleWidth);
  EXPECT_LT(last.y, 15.0f);
}

// The colour that the edge bands leave at a client pixel, drawn in order.
Rgb EdgeAt(const DisplayGeometry& g, int x, int y) {
  Rgb colour = kButtonFace;
  for (const EdgeBand& band : EdgeBands(g)) {
    if (band.rect.Contains(x, y)) colour = band.colour;
  }
  return colour;
}

TEST(Edge, IsSunkenTwoPixelsWideOnTheVisibleSides) {
  const DisplayGeometry& g = Form1();
  struct Case {
    int x, y;
    Rgb colour;
  };
  const Case cases[] = {
      {0, 0, kEdgeShadow},     {200, 0, kEdgeShadow},      {0, 200, kEdgeShadow},
      {1, 1, kEdgeDarkShadow}, {200, 1, kEdgeDarkShadow},  {1, 200, kEdgeDarkShadow},
      {515, 0, kEdgeHighlight}, {515, 385, kEdgeHighlight}, {514, 1, kEdgeLight},
      {514, 385, kEdgeLight},  {2, 2, kButtonFace},        {513, 385, kButtonFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y);
    EXPECT_EQ(EdgeAt(g, c.x, c.y), c.colour);
  }
  // The bottom edge lies with the display's lower rows, below the client area.
  for (const EdgeBand& band : EdgeBands(g)) {
    if (band.rect.h == 1 && band.rect.y > 1) {
      EXPECT_GE(band.rect.y, g.clientHeight);
    }
  }
}

TEST(MotifHints, GiveEachTitleBarFunctionOnlyWhenTheDesignHasIt) {
  // flags: functions and decorations. Functions: resize 2, move 4, minimize 8, maximize
  // 16, close 32. Decorations: border 2, resize handles 4, title 8, menu 16, minimize 32,
  // maximize 64.
  struct Case {
    const char* name;
    void (*change)(WindowDefinition&);
    long functions, decorations;
  };
  const Case cases[] = {
      {"Form1", [](WindowDefinition&) {}, 4, 2 | 8},
      {"control box", [](WindowDefinition& d) { d.controlBox = true; }, 4 | 32, 2 | 8 | 16},
      {"minimize", [](WindowDefinition& d) { d.minButton = true; }, 4 | 8, 2 | 8 | 32},
      {"maximize", [](WindowDefinition& d) { d.maxButton = true; }, 4 | 16, 2 | 8 | 64},
      {"resizable", [](WindowDefinition& d) { d.resizable = true; }, 4 | 2, 2 | 8 | 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowDefinition d = player::Form1Design();
    c.change(d);
    const auto hints = MotifHints(d);
    EXPECT_EQ(hints[0], 3);
    EXPECT_EQ(hints[1], c.functions);
    EXPECT_EQ(hints[2], c.decorations);
  }
}

}  // namespace
}  // namespace forms::sdl
