// The program's icon: a plain window with a coloured title bar, in the three images the platform asks for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "forms/program.h"

namespace app {

// One palette image: an index per pixel, top row first, and which pixels are see-through.
struct IconArt {
  int size = 0;                              // width and height
  int bitsPerPixel = 0;                      // 1 (2 colours) or 4 (16 colours)
  std::vector<std::array<std::uint8_t, 3>> palette;  // RGB, 2 or 16 entries
  std::vector<std::uint8_t> index;           // size * size palette indexes
  std::vector<bool> transparent;             // size * size
};

// 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours.
std::array<IconArt, 3> IconImages();

// The images as one Windows icon file (.ico), for the Windows resource script.
std::vector<std::uint8_t> EncodeIco(const std::array<IconArt, 3>& images);

// The 32 x 32 16-colour image as RGBA, for the window.
forms::IconImage WindowIcon();

}  // namespace app
