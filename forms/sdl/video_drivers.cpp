// Which of SDL's video drivers the program may open its window with when nobody named one.
#include "forms/sdl/video_drivers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace forms::sdl {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string VisibleVideoDrivers(const std::vector<std::string>& available, bool waylandNamed) {
  static const std::array<std::string, 3> kInvisible = {"offscreen", "dummy", "evdev"};
  std::string list;
  for (const std::string& driver : available) {
    const bool invisible =
        std::any_of(kInvisible.begin(), kInvisible.end(), [&](const std::string& i) { return SameName(i, driver); });
    if (invisible || (SameName(driver, "wayland") && !waylandNamed)) continue;
    list += (list.empty() ? "" : ",") + driver;
  }
  return list;
}

std::string NoDisplayReason(const std::string& tried, const char* display) {
  if (tried.empty()) return "no video driver that shows a window is built in";
  std::string names;
  for (const char c : tried) names += c == ',' ? std::string(", ") : std::string(1, c);
  std::string reason = "no display to open it on (tried " + names + ")";
  if (tried.find("x11") != std::string::npos) {
    reason += display != nullptr ? "; DISPLAY is " + std::string(display) : "; DISPLAY is not set";
  }
  return reason;
}

}  // namespace forms::sdl
