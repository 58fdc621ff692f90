// When the window asks for its designed size back after something outside changed it: pure, no SDL.
#pragma once

#include <algorithm>
#include <vector>

namespace forms::sdl {

// The display's size, and with it its scale, is the design's for the whole run, so a size
// set from outside is asked back. But a window manager may hold the window at a size of
// its own (fullscreen, say), or answer the request with another change; asking again each
// time would fight it in a loop. So each size (and maximized state) that the window is
// found in is asked away from once; found in it again, the window manager holds it, and
// the window is drawn at it as it is.
class SizeKeeper {
 public:
  struct State {
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool operator==(const State&) const = default;
  };

  SizeKeeper(int designWidth, int designHeight) : design_{designWidth, designHeight, false} {}

  // Whether to ask for the design's size for a window found in `now`.
  bool AskBack(const State& now) {
    if (now == design_ || std::find(asked_.begin(), asked_.end(), now) != asked_.end()) return false;
    asked_.push_back(now);
    return true;
  }

 private:
  State design_;
  std::vector<State> asked_;
};

}  // namespace forms::sdl
