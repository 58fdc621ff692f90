// The real program on its own X server, followed pass by pass through its presents and its answers to pings.
#include "tests/e2e/real_window.h"

#include <cstdlib>
#include <thread>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"

namespace e2e {

const std::array<forms::Image, 54>& Frames() {
  static const std::array<forms::Image, 54> frames = [] {
    forms::definition::ReadResult read = forms::definition::Read(Form1StoredDefinition());
    if (read.error) throw std::runtime_error(read.error->message);
    return read.pictures;
  }();
  return frames;
}

std::vector<std::string> ProgramCommand() {
  const char* exe = std::getenv("FRAME_PLAYER_EXE");
  if (exe == nullptr || *exe == '\0') return {FRAME_PLAYER};
  // Wine's start waits for the program and ends with its Windows exit status. The Wine
  // process's own status is not that: Wine may crash or kill it while it tears itself down
  // after ExitProcess. And each present is drawn before the program goes on, as on Linux:
  // by default Wine's Direct3D hands presents to a thread of its own, which may draw one
  // only after the program's next pump has answered a ping.
  return {"env", "WINE_D3D_CONFIG=csmt=0", "wine", "start", "/wait", "/unix", exe};
}

void RealWindow::SetUp() {
  program_.emplace(ProgramCommand(), server_.Display());
  screen_.emplace(server_.Display());
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (window_.empty() && std::chrono::steady_clock::now() < until) {
    const CommandResult found = X({"xdotool", "search", "--onlyvisible", "--name", "^Quorl Korvane"});
    if (found.status == 0) window_ = found.out.substr(0, found.out.find('\n'));
    if (window_.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(window_.empty()) << "the window never showed";
  // Under Wine the program is not the process started here but one that start made.
  const CommandResult owner = X({"xdotool", "getwindowpid", window_});
  ASSERT_EQ(owner.status, 0) << "the window names no process";
  owner_ = static_cast<pid_t>(std::stol(owner.out));
  screen_->Watch(std::stoul(window_));
}

RealWindow::Seen RealWindow::Look() {
  const std::optional<Screen::Shot> shot = screen_->GrabCounted(2, 2, 512, 384);
  if (!shot) {
    ADD_FAILURE() << "the window is gone";
    return {};
  }
  const FrameMatch m = NearestFrame(shot->picture, Frames());
  EXPECT_TRUE(m.Clear()) << "frame " << m.frame << " at " << m.distance << ", next at " << m.runnerUp;
  return {m.frame, shot->presents};
}

void RealWindow::Activate() {
  X({"xdotool", "windowfocus", window_});
  const auto until = std::chrono::steady_clock::now() + 60s;
  for (;;) {
    const auto shot = screen_->GrabCounted(2, 2, 512, 384);
    ASSERT_TRUE(shot.has_value()) << "the window is gone";
    const FrameMatch m = NearestFrame(shot->picture, Frames());
    if (m.Clear() && m.frame != 0) return;
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the loop never started";
    std::this_thread::sleep_for(10ms);
  }
}

long RealWindow::Sync() {
  const std::optional<long> presents = screen_->Sync([&] { Key("Control_R"); });
  EXPECT_TRUE(presents.has_value()) << "the program did not answer";
  return presents.value_or(0);
}

void RealWindow::FenceRun() {
  // While the loop runs, every pass puts a frame up; one put up after the answer comes
  // from a pass after the pump that read the input.
  EXPECT_TRUE(screen_->WaitForPresents(Sync() + 1)) << "the loop stood still";
}

int RealWindow::Stop() {
  Activate();
  // "+" first: a stop from the initial run would step back, at a moment no count tells.
  Key("plus");
  FenceRun();
  Key("slash");
  return NextLiftAfterStop(Stopped());
}

int RealWindow::AfterStep() {
  EXPECT_TRUE(screen_->WaitForPresents(still_ + 1)) << "no frame followed";
  const Seen seen = Look();
  EXPECT_EQ(seen.presents, still_ + 1) << "the loop did not stand still after one frame";
  still_ = seen.presents;
  return seen.frame;
}

long RealWindow::CheckRun(int from, int step, int lead) {
  const long base = still_;
  EXPECT_TRUE(screen_->WaitForPresents(base + 1)) << "the run never started";
  // A look tells the directions apart unless the run has gone half a cycle or a whole one.
  long presents = 0;
  for (int telling = 0, looks = 0; telling < 3 && looks < 1000; ++looks) {
    const Seen seen = Look();
    presents = seen.presents - base;
    const long moved = presents == 0 ? 0 : lead + presents;
    EXPECT_EQ(seen.frame, Frame(Lift(from), Position(from) + step * static_cast<int>(moved % kPerLift)))
        << "after " << presents << " presents";
    if (presents > 0 && (2 * moved) % kPerLift != 0) ++telling;
  }
  return presents;
}

RealWindow::Seen RealWindow::Stopped() {
  const long answered = Sync();
  const Seen seen = Look();
  EXPECT_EQ(seen.presents, answered) << "the run went on after the stop";
  return seen;
}

int RealWindow::NextLiftAfterStop(const Seen& stopped) {
  still_ = stopped.presents;
  const int frame = StepKey("space");
  EXPECT_EQ(Position(frame), Position(stopped.frame));
  EXPECT_NE(Lift(frame), Lift(stopped.frame));
  return frame;
}

}  // namespace e2e
