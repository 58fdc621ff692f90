// The real program as a person uses it: under Xvfb, keys and pointer from xdotool, the window read back by screenshot.
//
// The loop runs fast from the start, so the tests stop it first and then check single
// steps exactly; a run is checked against the count of frames it has put up.
#include <gtest/gtest.h>

#include "tests/e2e/real_window.h"

namespace e2e {
namespace {

TEST_F(RealWindow, WindowHasItsCaptionAFixedSizeAndNoTitleBarFunctions) {
  const CommandResult props =
      X({"xprop", "-id", window_, "WM_NAME", "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS", "_NET_WM_ICON"});
  ASSERT_EQ(props.status, 0);
  EXPECT_NE(props.out.find("WM_NAME(STRING) = \"" + kCaption + "\"\n"), std::string::npos) << props.out;
  EXPECT_NE(props.out.find("minimum size: 516 by 386"), std::string::npos) << props.out;
  EXPECT_NE(props.out.find("maximum size: 516 by 386"), std::string::npos) << props.out;
  // Flags: functions and decorations; functions: move only (no resize, minimize,
  // maximize or close); decorations: border and title (no menu, no buttons).
  EXPECT_NE(props.out.find("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x4, 0xa,"), std::string::npos) << props.out;
  EXPECT_NE(props.out.find("Icon (32 x 32)"), std::string::npos) << props.out;
  const CommandResult geometry = X({"xwininfo", "-id", window_});
  EXPECT_NE(geometry.out.find("Width: 516\n"), std::string::npos) << geometry.out;
  EXPECT_NE(geometry.out.find("Height: 386\n"), std::string::npos) << geometry.out;
}

TEST_F(RealWindow, FrameFillsTheDisplayInsideItsSunkenEdge) {
  Activate();
  LookAtLayout(516, 386);
}

TEST_F(RealWindow, SlashStopsThenStepsBack) {
  const int stopped = Stop();
  EXPECT_EQ(StepKey("slash"), Frame(Lift(stopped), Position(stopped) - 1));
  EXPECT_EQ(StepKey("slash"), Frame(Lift(stopped), Position(stopped) - 2));
}

TEST_F(RealWindow, StarAndPeriodStopThenStepForward) {
  const int stopped = Stop();
  EXPECT_EQ(StepKey("asterisk"), Frame(Lift(stopped), Position(stopped) + 1));
  EXPECT_EQ(StepKey("period"), Frame(Lift(stopped), Position(stopped) + 2));
}

TEST_F(RealWindow, MinusRunsBackwardAndPlusAndCommaForward) {
  int at = Stop();
  struct Case {
    const char* key;
    int step;
  };
  for (const Case c : {Case{"minus", -1}, Case{"plus", +1}, Case{"minus", -1}, Case{"comma", +1}}) {
    SCOPED_TRACE(c.key);
    // The pass that applies a run command moves two frames, every later pass one.
    at = FollowRun(at, c.step, 1, [&] { Key(c.key); });
  }
}

TEST_F(RealWindow, SpaceChangesTheLiftAndKeepsThePosition) {
  const int stopped = Stop();
  ASSERT_EQ(Lift(stopped), 1);
  for (const int lift : {2, 1, 0, 1, 2}) {
    EXPECT_EQ(StepKey("space"), Frame(lift, Position(stopped)));
  }
}

TEST_F(RealWindow, ClickEntersMouseStepModeAndASecondClickRestoresTheRun) {
  Pointer(200, 150);
  int at = Stop();
  // A click during a run begun by "+" leaves it running; the first movement only stops it.
  at = FollowRun(
      at, +1, 1,
      [&] {
        Key("plus");
        FenceRun();
        Click();
        FenceRun();
      },
      [&] { PointerBy(0, 10); });
  // Down or level steps forward, up steps back.
  const auto move = [&](int dx, int dy) { return Step([&] { PointerBy(dx, dy); }); };
  EXPECT_EQ(move(0, 10), Frame(Lift(at), Position(at) + 1));
  EXPECT_EQ(move(0, 10), Frame(Lift(at), Position(at) + 2));
  EXPECT_EQ(move(0, -10), Frame(Lift(at), Position(at) + 1));
  EXPECT_EQ(move(15, 0), Frame(Lift(at), Position(at) + 2));
  // Far enough from the first click that the second is no double-click, however soon.
  EXPECT_EQ(move(0, 40), Frame(Lift(at), Position(at) + 3));
  // The second click puts back the "+" run that the first one saved: a frame a pass.
  FollowRun(Frame(Lift(at), Position(at) + 3), +1, 0, [&] { Click(); });
}

TEST_F(RealWindow, EscEndsWithStatusZero) {
  Activate();
  Key("Escape");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(RealWindow, DoubleClickEndsWithStatusZero) {
  Activate();
  Pointer(100, 100);
  // Both clicks reach the same pump, so they are a double-click however slow the machine.
  WhileHeld([&] { Click(2); });
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(RealWindow, CloseRequestFromOutsideEndsWithStatusZero) {
  Activate();
  screen_->RequestClose(std::stoul(window_));
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace e2e
