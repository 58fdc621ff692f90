// When the window asks for its designed size back, and when it leaves a window manager's size be.
#include <gtest/gtest.h>

#include "forms/sdl/size_keeper.h"

namespace forms::sdl {
namespace {

TEST(SizeKeeper, EachSizeIsAskedAwayFromOnceSoAWindowManagerThatHoldsOneIsNotFought) {
  struct Step {
    SizeKeeper::State now;
    bool asks;
  };
  const Step steps[] = {
      {{516, 386, false}, false},   // the design's own
      {{800, 600, false}, true},    // set from outside
      {{516, 386, false}, false},   // put back
      {{1024, 768, false}, true},   // made fullscreen
      {{1024, 768, false}, false},  // held there, and reported again
      {{516, 727, false}, true},    // maximized, a direction at a time
      {{1024, 729, false}, true},
      {{1024, 729, true}, true},    // and now known as maximized
      {{800, 600, false}, false},   // back to a size once asked away from: held
      {{516, 386, true}, true},     // maximized at the design's size is not the design
  };
  SizeKeeper keeper(516, 386);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    EXPECT_EQ(keeper.AskBack(s.now), s.asks) << "step " << i << ": " << s.now.width << " x " << s.now.height;
  }
}

}  // namespace
}  // namespace forms::sdl
