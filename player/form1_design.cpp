// Form1's stored window and display settings.
#include "player/form1_design.h"

#include <bit>
#include <cstdint>

namespace player {

namespace {

forms::WindowDefinition MakeDesign() {
  forms::WindowDefinition d;
  d.caption =
      "Quorl Korvane in3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit";
  d.clientWidthTwips = 7740;
  d.clientHeightTwips = 5790;
  d.resizable = false;
  d.controlBox = false;
  d.minButton = false;
  d.maxButton = false;
  d.displayLeftTwips = 0;
  d.displayTopTwips = 0;
  d.displayWidthTwips = 7740;
  d.displayHeightTwips = 11520;
  d.displayEdgePixels = 2;
  // Stored as these exact bit patterns: the width is a little below 14.8828, and the
  // pointer's X values depend on every bit of it.
  d.displayScaleWidth = std::bit_cast<float>(std::uint32_t{0x416E1FF1});
  d.displayScaleHeight = std::bit_cast<float>(std::uint32_t{0x41EEC000});
  return d;
}

}  // namespace

const forms::WindowDefinition& Form1Design() {
  static const forms::WindowDefinition design = MakeDesign();
  return design;
}

}  // namespace player
