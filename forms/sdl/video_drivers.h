// Which of SDL's video drivers the program may open its window with when nobody named one.
#pragma once

#include <string>
#include <vector>

namespace forms::sdl {

// Whether an environment variable's value names anything: set, and not empty or blank.
bool NamesSomething(const char* value);

// Whether SDL's driver of this name shows a window to a person; its offscreen, dummy and
// evdev drivers do not.
bool ShowsWindows(const std::string& driver);

// The drivers among `available`, in SDL's order, that show a window to a person, joined
// with commas as SDL takes a list. SDL's own choice would fall back to its invisible
// drivers (offscreen, dummy) when no display opens, and the program would run on with
// nothing on screen and no way to end it. Wayland is kept only where a Wayland display
// is named, so that its library does not add a complaint of its own to the one line a
// program without any display prints.
std::string VisibleVideoDrivers(const std::vector<std::string>& available, bool waylandNamed);

// The one line's reason when SDL could not start on any of `tried`. SDL says
// "<tried> not available" when none of them could open its display, for whatever reason
// (none named, none there, one that refused the connection); that is told with what
// DISPLAY says, the usual cause (`display` is the variable's value, null when it is not
// set). Any other failure keeps SDL's own reason.
std::string StartFailure(const std::string& tried, const char* display, const std::string& sdlError);

}  // namespace forms::sdl
