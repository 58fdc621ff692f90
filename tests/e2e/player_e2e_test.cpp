// The real program as a person uses it: under Xvfb, keys and pointer from xdotool, the window read back by screenshot.
//
// No window manager runs. SDL then gives its new window the focus itself, as a window
// manager would; each test also focuses the window with xdotool windowfocus, so that
// activation does not hang on that. The loop runs fast from the start, so tests stop it
// first and then check single steps exactly, or check the direction of a run over a
// burst of quick screenshots.
#include <gtest/gtest.h>

#include <thread>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

constexpr int kPerLift = 18;
const std::string kCaption =
    "Quorl Korvane in3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit";

const std::array<forms::PictureRef, 54>& Frames() {
  static const std::array<forms::PictureRef, 54> frames = [] {
    forms::definition::ReadResult read = forms::definition::Read(Form1StoredDefinition());
    if (read.error) throw std::runtime_error(read.error->message);
    return read.holders.pictures;
  }();
  return frames;
}

int Lift(int frame) { return frame / kPerLift; }
int Position(int frame) { return frame % kPerLift; }
int Frame(int lift, int position) { return lift * kPerLift + (position % kPerLift + kPerLift) % kPerLift; }

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    program_.emplace(std::vector<std::string>{FRAME_PLAYER}, server_.Display());
    screen_.emplace(server_.Display());
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (window_.empty() && std::chrono::steady_clock::now() < until) {
      const CommandResult found = X({"xdotool", "search", "--onlyvisible", "--name", "^Quorl Korvane"});
      if (found.status == 0) window_ = found.out.substr(0, found.out.find('\n'));
      if (window_.empty()) std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window_.empty()) << "the window never showed";
  }

  CommandResult X(const std::vector<std::string>& argv) { return e2e::RunCommand(argv, server_.Display()); }

  // The frame on the display now; the screenshot must show it exactly.
  int Shown() {
    const std::optional<forms::Picture> shot = screen_->Grab(std::stoul(window_), 2, 2, 512, 384);
    if (!shot) {
      ADD_FAILURE() << "the window is gone";
      return -1;
    }
    const FrameMatch m = NearestFrame(*shot, Frames());
    EXPECT_TRUE(m.Clear()) << "frame " << m.frame << " at " << m.distance << ", next at " << m.runnerUp;
    return m.frame;
  }

  // Focuses the window, which activates it, and waits for the loop to show frames.
  void Activate() {
    X({"xdotool", "windowfocus", window_});
    const auto until = std::chrono::steady_clock::now() + 20s;
    for (;;) {
      const auto shot = screen_->Grab(std::stoul(window_), 2, 2, 512, 384);
      ASSERT_TRUE(shot.has_value());
      if (NearestFrame(*shot, Frames()).Clear()) return;
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "no frame after activation";
      std::this_thread::sleep_for(20ms);
    }
  }

  // The frame once it has stayed the same for a while: the loop has stopped.
  int Settled() {
    int last = Shown();
    for (int same = 0, tries = 0; same < 3 && tries < 100; ++tries) {
      std::this_thread::sleep_for(60ms);
      const int now = Shown();
      same = now == last ? same + 1 : 0;
      last = now;
    }
    return last;
  }

  void Key(const std::string& key) { ASSERT_EQ(X({"xdotool", "key", key}).status, 0); }
  void Pointer(int x, int y) { X({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y)}); }
  void PointerBy(int dx, int dy) { X({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}); }
  void Click(int count = 1) { X({"xdotool", "click", "--repeat", std::to_string(count), "--delay", "60", "1"}); }

  // Stops the initial run with "/", which steps one back, and returns where it stopped.
  int Stop() {
    Activate();
    Key("slash");
    return Settled();
  }

  // Net steps within the lift over a burst of quick screenshots: positive forward.
  struct Burst {
    int forward = 0;
    int backward = 0;
  };
  Burst Direction() {
    Burst b;
    int last = Shown();
    for (int i = 0; i < 40; ++i) {
      const int now = Shown();
      const int d = ((Position(now) - Position(last)) % kPerLift + kPerLift) % kPerLift;
      if (d >= 1 && d <= 6) ++b.forward;
      if (d >= 12) ++b.backward;
      last = now;
    }
    return b;
  }

  std::optional<int> ExitStatus() { return program_->Wait(10s); }

  XServer server_;
  std::optional<Process> program_;
  std::optional<Screen> screen_;
  std::string window_;
};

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
  const auto shot = screen_->Grab(std::stoul(window_), 0, 0, 516, 386);
  ASSERT_TRUE(shot.has_value());
  const auto at = [&](int x, int y) {
    const std::size_t i = 3 * static_cast<std::size_t>(y * 516 + x);
    return std::array<int, 3>{shot->rgb[i], shot->rgb[i + 1], shot->rgb[i + 2]};
  };
  using C = std::array<int, 3>;
  EXPECT_EQ(at(0, 0), (C{128, 128, 128}));
  EXPECT_EQ(at(0, 385), (C{128, 128, 128}));
  EXPECT_EQ(at(1, 1), (C{0, 0, 0}));
  EXPECT_EQ(at(300, 1), (C{0, 0, 0}));
  EXPECT_EQ(at(515, 200), (C{255, 255, 255}));
  EXPECT_EQ(at(514, 200), (C{192, 192, 192}));
  Shown();  // the 512 x 384 inside is exactly one frame
}

TEST_F(RealWindow, SlashStopsThenStepsBack) {
  const int stopped = Stop();
  Key("slash");
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) - 1));
  Key("slash");
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) - 2));
}

TEST_F(RealWindow, StarAndPeriodStopThenStepForward) {
  Activate();
  Key("asterisk");
  const int stopped = Settled();
  Key("asterisk");
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) + 1));
  Key("period");
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) + 2));
}

TEST_F(RealWindow, MinusRunsBackwardAndPlusAndCommaForward) {
  const int stopped = Stop();
  struct Case {
    const char* key;
    bool forward;
  };
  for (const Case c : {Case{"minus", false}, Case{"plus", true}, Case{"minus", false}, Case{"comma", true}}) {
    SCOPED_TRACE(c.key);
    Key(c.key);
    const Burst b = Direction();
    EXPECT_GE(c.forward ? b.forward : b.backward, 10);
    EXPECT_LE(c.forward ? b.backward : b.forward, 2);
  }
  Key("slash");
  EXPECT_EQ(Lift(Settled()), Lift(stopped));
}

TEST_F(RealWindow, SpaceChangesTheLiftAndKeepsThePosition) {
  const int stopped = Stop();
  ASSERT_EQ(Lift(stopped), 0);
  for (const int lift : {1, 2, 1, 0, 1}) {
    Key("space");
    EXPECT_EQ(Settled(), Frame(lift, Position(stopped)));
  }
}

TEST_F(RealWindow, ClickEntersMouseStepModeAndASecondClickRestoresTheRun) {
  Activate();
  Pointer(200, 150);
  Click();
  // Still running until the pointer moves; the first movement stops it with one step.
  PointerBy(0, 10);
  const int stopped = Settled();
  PointerBy(0, 10);
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) + 1));
  PointerBy(0, 10);
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) + 2));
  PointerBy(0, -10);
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) + 1));
  PointerBy(15, 0);  // sideways counts as down
  EXPECT_EQ(Settled(), Frame(Lift(stopped), Position(stopped) + 2));
  // Well apart from the first click, so the two are no double-click.
  Click();
  const Burst b = Direction();
  EXPECT_GE(b.forward, 10);
  EXPECT_LE(b.backward, 2);
}

TEST_F(RealWindow, EscEndsWithStatusZero) {
  Activate();
  Key("Escape");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(RealWindow, DoubleClickEndsWithStatusZero) {
  Activate();
  Pointer(100, 100);
  Click(2);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(RealWindow, CloseRequestFromOutsideEndsWithStatusZero) {
  Activate();
  screen_->RequestClose(std::stoul(window_));
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace e2e
