// The real program on its own X server, seen as a person sees it, and followed pass by pass without timing.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace e2e {

inline constexpr int kPerLift = 18;
inline const std::string kCaption =
    "Quorl Korvane in3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit";

// The 54 frames as the program decodes them.
const std::array<forms::Image, 54>& Frames();

inline int Lift(int frame) { return frame / kPerLift; }
inline int Position(int frame) { return frame % kPerLift; }
inline int Frame(int lift, int position) { return lift * kPerLift + (position % kPerLift + kPerLift) % kPerLift; }

// The command that starts the program: this build's own, or a Windows build's under Wine
// where FRAME_PLAYER_EXE names its .exe.
std::vector<std::string> ProgramCommand();

// Starts the program on a fresh Xvfb and waits for its window. No window manager runs;
// SDL gives its new window the focus itself, and tests focus it with xdotool too.
//
// Nothing here waits for a guessed time, so the tests hold on a slow or busy machine.
// Every pass of the loop that shows a new frame puts it up once (a present), and the
// presents are counted; a screenshot comes with the count of presents made before it.
// A frame standing still is therefore known by its count, and a run by how far its
// count has gone. Input is sent only once every earlier input has been applied: a
// present made after it was read is the proof, so that no two commands ever meet in
// one pump, where only the last would count.
class RealWindow : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CommandResult X(const std::vector<std::string>& argv) { return RunCommand(argv, server_.Display()); }

  // The frame on the display now, which the screenshot must show exactly, and the
  // presents made before the screenshot was taken.
  struct Seen {
    int frame = -1;
    long presents = 0;
  };
  Seen Look();
  int Shown() { return Look().frame; }
  // A screenshot of `width` x `height` from the client area's top-left corner, checked as
  // the design draws it there whatever the window's size: the display's sunken edge and
  // the frame inside it in their places, button face wherever the window is larger.
  Seen LookAtLayout(int width, int height);

  // After a change from outside, while the loop runs: waits until the window has changed
  // size more than `changesBefore` times and is at `size`, checks the layout of a frame
  // drawn for it, and checks that it stays there: no size change follows the program's
  // answer to input sent after it, so the program does not go on asking for its size.
  void SettlesAt(Screen::Size size, long changesBefore);

  // Focuses the window, which activates it, and waits until the loop runs: the fill
  // shows only frame 0, the loop's first pass frame 1.
  void Activate();
  // Waits until the program has read every input sent so far; the presents made before.
  long Sync();

  // Brings the initial run to a stop and returns the frame it stands on.
  int Stop();
  // While the loop stands still: sends input that makes it move once and stand still
  // again, and returns the frame that one present shows.
  template <typename Send>
  int Step(Send send);
  int StepKey(const std::string& key) {
    return Step([&] { Key(key); });
  }
  // While the loop stands still on `from`: `start` sends input that starts a run whose
  // first present shows `lead` + 1 frames on in direction `step` (+1 forward, -1 back),
  // each later one a frame more. Checks screenshots of the run against that; `stop`
  // (by default "/") stops a run begun by a run key where it stands, drawing nothing.
  // Returns the frame that the next lift shows there (see NextLiftAfterStop).
  template <typename Start, typename Halt>
  int FollowRun(int from, int step, int lead, Start start, Halt stop);
  template <typename Start>
  int FollowRun(int from, int step, int lead, Start start) {
    return FollowRun(from, step, lead, start, [&] { Key("slash"); });
  }
  // While the loop runs: waits until a frame is up that was drawn after the program had
  // read every input sent so far.
  void FenceRun();

  void Key(const std::string& key) { ASSERT_EQ(X({"xdotool", "key", key}).status, 0); }
  void Pointer(int x, int y) { X({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y)}); }
  void PointerBy(int dx, int dy) { X({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}); }
  void Click(int count = 1) { X({"xdotool", "click", "--repeat", std::to_string(count), "--delay", "60", "1"}); }

  // Holds the program still while `send` queues input, so that one pump reads it all.
  template <typename Send>
  void WhileHeld(Send send);

  std::optional<int> ExitStatus() { return program_->Wait(30s); }
  // What the program has written to its standard error so far.
  std::string Errors() const;

  XServer server_;
  std::optional<Process> program_;
  std::optional<Screen> screen_;
  std::string window_;
  pid_t owner_ = -1;  // the process that owns the window
  std::string errors_;  // the file that takes the program's standard error

 private:
  // The frame a screenshot of the inside of the edge shows, which must be one exactly.
  Seen Matched(const forms::Image& inside, long presents);
  // Checks a run's screenshots against where it must be after so many presents; the
  // presents counted since it started.
  long CheckRun(int from, int step, int lead);
  // After input that stops a run without moving: once the program has answered, the
  // count is final, and the screenshot shows where the run stands.
  Seen Stopped();
  // Input sent right after a stop may still reach the pump that read it. The space bar is
  // the one key whose effect is the same either way: the next lift at the same
  // position, put up once. Its present proves the stop applied; returns its frame.
  int NextLiftAfterStop(const Seen& stopped);
  int AfterStep();

  long still_ = 0;  // presents made when the loop last stood still
};

// The same program under a window manager, the parameter names its command (fluxbox, icewm),
// which may hold the window at a size of its own. The window manager runs before the program
// starts, so that it manages the window from the first.
class UnderWindowManager : public RealWindow, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string home_;  // the window manager writes its settings there
  std::optional<Process> manager_;
};

template <typename Send>
int RealWindow::Step(Send send) {
  send();
  return AfterStep();
}

template <typename Start, typename Halt>
int RealWindow::FollowRun(int from, int step, int lead, Start start, Halt stop) {
  const long base = still_;
  start();
  const long before = CheckRun(from, step, lead);
  stop();
  const Seen stopped = Stopped();
  const long moved = stopped.presents - base;
  EXPECT_GE(moved, before);
  EXPECT_EQ(stopped.frame, Frame(Lift(from), Position(from) + step * static_cast<int>((lead + moved) % kPerLift)))
      << "stopped after " << moved << " presents";
  return NextLiftAfterStop(stopped);
}

template <typename Send>
void RealWindow::WhileHeld(Send send) {
  ASSERT_EQ(kill(owner_, SIGSTOP), 0);
  send();
  ASSERT_EQ(kill(owner_, SIGCONT), 0);
}

}  // namespace e2e
