// When the window asks for its designed size back after something outside changed it: pure, no SDL.
#pragma once

#include <algorithm>
#include <vector>

namespace forms::sdl {

// The display's size, and with it its scale, is the design's for the whole run, so a size
// set from outside is asked back, every time. But a window manager may hold the window at
// a size of its own, answering the request by keeping the window there or by bringing it
// back; asking again each time would fight it in a loop. So a size (and maximized state)
// that the window was asked away from is not asked away from again until the window has
// been at the design's size in between. And while the window manager holds the window
// fullscreen, nothing is asked at all: a request then is taken for the size to come back
// to, and the place the window had before is lost.
class SizeKeeper {
 public:
  struct State {
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool fullscreen = false;
    bool operator==(const State&) const = default;
  };

  SizeKeeper(int designWidth, int designHeight) : design_{designWidth, designHeight, false, false} {}

  // Whether to ask for the design's size for a window found in `now`.
  bool AskBack(const State& now) {
    if (now.fullscreen) return false;
    if (now == design_) {
      asked_.clear();
      return false;
    }
    if (std::find(asked_.begin(), asked_.end(), now) != asked_.end()) return false;
    asked_.push_back(now);
    return true;
  }

 private:
  State design_;
  std::vector<State> asked_;  // since the window was last found at the design's size
};

}  // namespace forms::sdl
