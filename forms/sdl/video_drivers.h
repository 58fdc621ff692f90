// Which of SDL's video drivers the program may open its window with when nobody named one.
#pragma once

#include <string>
#include <vector>

namespace forms::sdl {

// The drivers among `available`, in SDL's order, that show a window to a person, joined
// with commas as SDL takes a list. SDL's own choice would fall back to its invisible
// drivers (offscreen, dummy) when no display opens, and the program would run on with
// nothing on screen and no way to end it. Wayland is kept only where a Wayland display
// is named, so that its library does not add a complaint of its own to the one line a
// program without any display prints.
std::string VisibleVideoDrivers(const std::vector<std::string>& available, bool waylandNamed);

// The one line's reason when none of `tried` opened: which were tried, and what DISPLAY
// says, the usual cause (`display` null when it is not set).
std::string NoDisplayReason(const std::string& tried, const char* display);

}  // namespace forms::sdl
