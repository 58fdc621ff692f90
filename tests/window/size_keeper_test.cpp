// When the window asks for its designed size back, and when it leaves a window manager's size be.
#include <gtest/gtest.h>

#include "forms/sdl/size_keeper.h"

namespace forms::sdl {
namespace {

TEST(SizeKeeper, EverySizeSetFromOutsideIsAskedBackButOneAWindowManagerHoldsIsNotFought) {
  struct Step {
    SizeKeeper::State now;
    bool asks;
  };
  constexpr bool kMax = true;
  constexpr bool kFull = true;
  const Step steps[] = {
      {{516, 386, false, false}, false},   // the design's own
      {{800, 600, false, false}, true},    // set from outside
      {{516, 386, false, false}, false},   // put back
      {{800, 600, false, false}, true},    // the same size set again: asked back again
      {{516, 386, false, false}, false},
      {{300, 200, false, false}, true},
      {{800, 600, false, false}, true},    // another size before the design's came back
      {{300, 200, false, false}, false},   // come back to without the design's between: held
      {{800, 600, false, false}, false},   // likewise
      {{516, 386, false, false}, false},
      {{300, 200, false, false}, true},    // held no more once the design's size was reached
      {{516, 386, false, false}, false},
      {{1024, 768, false, kFull}, false},  // made fullscreen: the window manager's to end
      {{1024, 768, false, kFull}, false},
      {{516, 386, false, false}, false},   // and it gave the design's size back
      {{516, 727, false, false}, true},    // maximized, a direction at a time
      {{1024, 729, false, false}, true},
      {{1024, 729, kMax, false}, true},    // and now known as maximized
      {{1024, 729, kMax, false}, false},   // held there
      {{1024, 768, kMax, kFull}, false},   // fullscreen over maximized
      {{1024, 729, kMax, false}, false},   // back to the held maximized state
      {{516, 386, kMax, false}, true},     // maximized at the design's size is not the design
      {{516, 386, false, false}, false},
      {{1024, 729, kMax, false}, true},    // maximized again after the design's size: asked back again
  };
  SizeKeeper keeper(516, 386);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const SizeKeeper::State& now = steps[i].now;
    EXPECT_EQ(keeper.AskBack(now), steps[i].asks)
        << "step " << i << ": " << now.width << " x " << now.height << (now.maximized ? ", maximized" : "")
        << (now.fullscreen ? ", fullscreen" : "");
  }
}

}  // namespace
}  // namespace forms::sdl
