// The window and its display as a stored definition sets them, in the definition's own units.
#pragma once

#include <string>

namespace forms {

// Places and sizes are in twips (1/1440 inch); the runtime turns them into pixels at
// 15 twips to the pixel, the 96 dots per inch the frames are drawn for.
struct WindowDefinition {
  std::string caption;            // title bar text, byte for byte
  int clientWidthTwips = 0;       // the area inside the window's frame
  int clientHeightTwips = 0;
  bool resizable = false;         // false: fixed single border, moved by its title bar only
  bool controlBox = false;        // system menu and close button
  bool minButton = false;
  bool maxButton = false;

  // The display: a picture box aligned to the top of the client area, as wide as it,
  // and as high as stored, even where that runs below the client area.
  int displayLeftTwips = 0;
  int displayTopTwips = 0;
  int displayWidthTwips = 0;
  int displayHeightTwips = 0;
  int displayEdgePixels = 0;      // sunken three-dimensional edge on every side
  float displayScaleWidth = 0;    // user scale across the display's inner area
  float displayScaleHeight = 0;   // user scale down the display's inner area
};

inline constexpr int kTwipsPerPixel = 15;

}  // namespace forms
