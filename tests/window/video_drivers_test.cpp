// Which video drivers the program opens its window with when nobody named one, and what it says when none opens.
#include <gtest/gtest.h>

#include "forms/sdl/video_drivers.h"

namespace forms::sdl {
namespace {

TEST(VideoDrivers, OnlyDriversThatShowAWindowAreTried) {
  struct Case {
    std::vector<std::string> available;
    bool wayland;
    const char* tried;
  };
  const Case cases[] = {
      {{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}, false, "x11,KMSDRM"},
      {{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}, true, "x11,wayland,KMSDRM"},
      {{"windows", "dummy", "offscreen"}, false, "windows"},
      {{"Dummy", "OFFSCREEN"}, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleVideoDrivers(c.available, c.wayland), c.tried);
}

TEST(VideoDrivers, TheReasonSaysWhatWasTriedAndWhatDisplayNames) {
  EXPECT_EQ(NoDisplayReason("x11,KMSDRM", nullptr), "no display to open it on (tried x11, KMSDRM); DISPLAY is not set");
  EXPECT_EQ(NoDisplayReason("x11,KMSDRM", ":99"), "no display to open it on (tried x11, KMSDRM); DISPLAY is :99");
  EXPECT_EQ(NoDisplayReason("windows", nullptr), "no display to open it on (tried windows)");
  EXPECT_EQ(NoDisplayReason("", nullptr), "no video driver that shows a window is built in");
}

}  // namespace
}  // namespace forms::sdl
