// Which of SDL's video drivers the program may open its window with when nobody named one.
#include "forms/sdl/video_drivers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace forms::sdl {

namespace {

// Compares letter for letter ignoring case, so "X11" matches "x11"; names of different lengths
// never match.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Turns SDL's comma-joined list into one for a person to read: "x11,wayland" becomes "x11,
// wayland".
std::string Listed(const std::string& tried) {
  std::string names;
  for (const char c : tried) names += c == ',' ? std::string(", ") : std::string(1, c);
  return names;
}

}  // namespace

bool NamesSomething(const char* value) {
  if (value == nullptr) return false;
  // Returns at the first non-whitespace character, so "" and "  " both give false.
  for (const char* c = value; *c != '\0'; ++c) {
    if (!std::isspace(static_cast<unsigned char>(*c))) return true;
  }
  return false;
}

bool ShowsWindows(const std::string& driver) {
  static const std::array<std::string, 3> kInvisible = {"offscreen", "dummy", "evdev"};
  return std::none_of(kInvisible.begin(), kInvisible.end(), [&](const std::string& i) { return SameName(i, driver); });
}

std::string VisibleVideoDrivers(const std::vector<std::string>& available, bool waylandNamed) {
  std::string list;
  for (const std::string& driver : available) {
    // With available {"x11", "wayland", "dummy"} and waylandNamed false, only "x11" is kept.
    if (!ShowsWindows(driver) || (SameName(driver, "wayland") && !waylandNamed)) continue;
    list += (list.empty() ? "" : ",") + driver;
  }
  return list;
}

std::string StartFailure(const std::string& tried, const char* display, const std::string& sdlError) {
  if (tried.empty()) return "no video driver that shows a window is built in";
  // Only the exact text "<tried> not available" counts as no display opening; for tried
  // "x11,wayland" that is "x11,wayland not available". Any other message passes through with the
  // readable list appended.
  if (sdlError != tried + " not available") return sdlError + " (tried " + Listed(tried) + ")";
  std::string reason = "no display could be opened (tried " + Listed(tried) + ")";
  // The DISPLAY note is added only when "x11" occurs anywhere in the tried list.
  if (tried.find("x11") != std::string::npos) {
    if (display == nullptr) {
      reason += "; DISPLAY is not set";
    } else if (!NamesSomething(display)) {
      reason += "; DISPLAY is empty";
    } else {
      reason += "; DISPLAY is " + std::string(display);
    }
  }
  return reason;
}

}  // namespace forms::sdl
