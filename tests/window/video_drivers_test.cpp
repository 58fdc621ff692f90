// Which video drivers the program opens its window with when nobody named one, and what it says when none opens.
#include <gtest/gtest.h>

#include "forms/sdl/video_drivers.h"

namespace forms::sdl {
namespace {

// Each case gives the drivers SDL offers and whether wayland may be tried. The expected list keeps
// the offered order and drops dummy, offscreen and evdev in any letter case, so a build offering
// only those yields the empty string.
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

// Null, empty and whitespace-only values all count as unset; any other character counts as naming
// a driver, even with blanks around it.
TEST(VideoDrivers, NothingButBlanksNamesNothing) {
  EXPECT_FALSE(NamesSomething(nullptr));
  EXPECT_FALSE(NamesSomething(""));
  EXPECT_FALSE(NamesSomething(" \t"));
  EXPECT_TRUE(NamesSomething("x11"));
  EXPECT_TRUE(NamesSomething(" dummy "));
}

// A "... not available" error becomes "no display could be opened" with the tried list split by ",
// "; the X cases add how DISPLAY stood (unset, empty or its value) and the Windows case adds
// nothing. Any other SDL error is kept with the list appended, and an empty list gets its own
// reason.
TEST(VideoDrivers, TheReasonSaysWhatWasTriedAndWhatDisplayNames) {
  struct Case {
    const char* tried;
    const char* display;
    const char* sdlError;
    const char* reason;
  };
  const Case cases[] = {
      {"x11,KMSDRM", nullptr, "x11,KMSDRM not available",
       "no display could be opened (tried x11, KMSDRM); DISPLAY is not set"},
      {"x11,KMSDRM", ":99", "x11,KMSDRM not available", "no display could be opened (tried x11, KMSDRM); DISPLAY is :99"},
      {"x11,KMSDRM", "", "x11,KMSDRM not available", "no display could be opened (tried x11, KMSDRM); DISPLAY is empty"},
      {"windows", nullptr, "windows not available", "no display could be opened (tried windows)"},
      // A driver that reached its display and failed after says why itself.
      {"x11,KMSDRM", ":99", "Couldn't find matching GLX visual",
       "Couldn't find matching GLX visual (tried x11, KMSDRM)"},
      {"", nullptr, "", "no video driver that shows a window is built in"},
  };
  for (const Case& c : cases) EXPECT_EQ(StartFailure(c.tried, c.display, c.sdlError), c.reason);
}

}  // namespace
}  // namespace forms::sdl
