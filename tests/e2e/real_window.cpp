// The real program on its own X server, followed pass by pass through its presents and its answers to pings.
#include "tests/e2e/real_window.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

namespace {

forms::Image Crop(const forms::Image& from, int x, int y, int w, int h) {
  forms::Image part;
  part.width = w;
  part.height = h;
  for (int row = y; row < y + h; ++row) {
    const auto begin = from.pixels.begin() + 3 * (static_cast<std::ptrdiff_t>(row) * from.width + x);
    part.pixels.insert(part.pixels.end(), begin, begin + 3 * w);
  }
  return part;
}

// Names files and folders of this test process's own.
std::string Unique(const std::string& what) {
  static int count = 0;
  return testing::TempDir() + what + "_" + std::to_string(getpid()) + "_" + std::to_string(++count);
}

}  // namespace

void RealWindow::SetUp() {
  errors_ = Unique("real_window_errors") + ".txt";
  program_.emplace(ProgramCommand(), server_.Display(), -1, errors_);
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

void RealWindow::TearDown() { std::remove(errors_.c_str()); }

std::string RealWindow::Errors() const { return ReadText(errors_); }

RealWindow::Seen RealWindow::Matched(const forms::Image& inside, long presents) {
  const FrameMatch m = NearestFrame(inside, Frames());
  EXPECT_TRUE(m.Clear()) << "frame " << m.frame << " at " << m.distance << ", next at " << m.runnerUp;
  return {m.frame, presents};
}

RealWindow::Seen RealWindow::Look() {
  const std::optional<Screen::Shot> shot = screen_->GrabCounted(2, 2, 512, 384);
  if (!shot) {
    ADD_FAILURE() << "the window is gone";
    return {};
  }
  return Matched(shot->picture, shot->presents);
}

RealWindow::Seen RealWindow::LookAtLayout(int width, int height) {
  const std::optional<Screen::Shot> shot = screen_->GrabCounted(0, 0, width, height);
  if (!shot) {
    ADD_FAILURE() << "the window is gone";
    return {};
  }
  const forms::Image& whole = shot->picture;
  using C = std::array<int, 3>;
  const auto at = [&](int x, int y) {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return C{whole.pixels[i], whole.pixels[i + 1], whole.pixels[i + 2]};
  };
  const C shadow{128, 128, 128}, darkShadow{0, 0, 0}, highlight{255, 255, 255}, light{192, 192, 192};
  const C buttonFace{192, 192, 192};
  // The edge: shadow and dark shadow at the top and left, highlight and light on the right.
  EXPECT_EQ(at(0, 0), shadow);
  EXPECT_EQ(at(0, 385), shadow);
  EXPECT_EQ(at(1, 1), darkShadow);
  EXPECT_EQ(at(300, 1), darkShadow);
  EXPECT_EQ(at(515, 200), highlight);
  EXPECT_EQ(at(514, 200), light);
  if (width > 516) {
    EXPECT_EQ(at(width - 1, 0), buttonFace) << "right of the display";
    EXPECT_EQ(at(516, height - 1), buttonFace) << "right of the display";
  }
  if (height > 386) {
    // The display runs on below the frame, its edge with it, its own ground inside.
    EXPECT_EQ(at(0, 386), shadow) << "the display's left edge below the frame";
    EXPECT_EQ(at(300, 386), buttonFace) << "inside the display below the frame";
  }
  // And exactly one frame inside the edge.
  return Matched(Crop(whole, 2, 2, 512, 384), shot->presents);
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
  // While the loop runs, every pass puts a frame up at the end of its pump; the first one
  // put up after the answer was drawn once the pump that read the input had read it.
  EXPECT_TRUE(screen_->WaitForPresents(Sync() + 1)) << "the loop stood still";
}

void RealWindow::SettlesAt(Screen::Size size, long changesBefore) {
  ASSERT_TRUE(screen_->WaitForSize(size, changesBefore))
      << screen_->WindowSize().width << " x " << screen_->WindowSize().height;
  // A frame drawn for the size before may still be up; only one put up after the program
  // has answered was drawn once it had read this one.
  FenceRun();
  LookAtLayout(size.width, size.height);
  const long settled = screen_->SizeChanges();
  FenceRun();
  EXPECT_EQ(screen_->SizeChanges(), settled);
  EXPECT_EQ(screen_->WindowSize(), size);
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
  // A pump answers the ping as it reads it, and only then puts up the frame its pass
  // showed: when it is the pump that read the stop, one present still follows the
  // answer. A second ping is read by a later pump, after that one has drawn; with its
  // answer the count is final.
  Sync();
  const long answered = Sync();
  const Seen seen = Look();
  EXPECT_EQ(seen.presents, answered) << "the run went on after the stop";
  return seen;
}

void UnderWindowManager::SetUp() {
  home_ = Unique("window_manager_home");
  std::filesystem::create_directories(home_);
  const std::string log = home_ + "/log.txt";
  const std::string manager = GetParam();
  manager_.emplace(std::vector<std::string>{"env", "HOME=" + home_, manager}, server_.Display(), -1, log);
  const auto until = std::chrono::steady_clock::now() + 60s;
  // Asked until the window manager names itself; the asking says so on its standard error each time it does not.
  while (Process({"wmctrl", "-m"}, server_.Display(), -1, "/dev/null").Wait(10s) != 0) {
    if (const std::optional<int> ended = manager_->Wait(0ms); ended || std::chrono::steady_clock::now() >= until) {
      FAIL() << manager << " never came up" << (ended ? ", ended with status " + std::to_string(*ended) : "") << ":\n"
             << ReadText(log);
    }
    std::this_thread::sleep_for(50ms);
  }
  RealWindow::SetUp();
}

void UnderWindowManager::TearDown() {
  RealWindow::TearDown();
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

int RealWindow::NextLiftAfterStop(const Seen& stopped) {
  still_ = stopped.presents;
  const int frame = StepKey("space");
  EXPECT_EQ(Position(frame), Position(stopped.frame));
  EXPECT_NE(Lift(frame), Lift(stopped.frame));
  return frame;
}

}  // namespace e2e
