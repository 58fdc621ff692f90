// Time from process start to frame 0 on the screen, and the program's peak resident memory, over several runs.
//
// Each run starts the program on the same Xvfb and watches a small patch of the display
// until a picture is painted there: frame 0 stays up only while the other 53 frames are
// taken, often a single refresh, so a full comparison per look would miss it. The patch
// is then checked against frame 0. The loop then runs a second (all frames loaded), the
// peak resident set is read from /proc, and Esc ends the program.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/form1_stored.h"
#include "forms/definition/definition.h"
#include "tests/e2e/harness.h"

namespace {

using namespace std::chrono_literals;

// Before any picture the patch is one colour: unpainted, or the display's background.
bool Blank(const forms::Picture& patch) {
  return std::all_of(patch.rgb.begin(), patch.rgb.end(), [&](std::uint8_t v) { return v == patch.rgb[0]; });
}

// The patch equals the same place of `frame`.
bool Shows(const forms::Picture& patch, int x, int y, const forms::Picture& frame) {
  for (int row = 0; row < patch.height; ++row) {
    for (int col = 0; col < patch.width * 3; ++col) {
      const auto a = patch.rgb[static_cast<std::size_t>(row * patch.width * 3 + col)];
      const auto b = frame.rgb[static_cast<std::size_t>((y + row) * frame.width * 3 + x * 3 + col)];
      if (std::abs(a - b) > 1) return false;
    }
  }
  return true;
}

long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  forms::definition::ReadResult read = forms::definition::Read(Form1StoredDefinition());
  if (read.error) {
    std::fprintf(stderr, "bench_window_start: %s\n", read.error->message.c_str());
    return 1;
  }
  e2e::XServer server;
  e2e::Screen screen(server.Display());
  std::vector<double> startMs;
  std::vector<long> peakKiB;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    e2e::Process program({FRAME_PLAYER}, server.Display());
    const auto until = t0 + 30s;
    unsigned long window = 0;
    std::optional<forms::Picture> patch;
    constexpr int kX = 192, kY = 128, kSize = 128;  // inner-area place of the patch
    while (std::chrono::steady_clock::now() < until) {
      if (window == 0) window = screen.FindWindow("Quorl Korvane");
      if (window != 0) {
        patch = screen.Grab(window, 2 + kX, 2 + kY, kSize, kSize);
        if (!patch) window = 0;  // the last run's window, on its way out
        if (patch && !Blank(*patch)) break;
      }
      std::this_thread::sleep_for(200us);
    }
    const auto seen = std::chrono::steady_clock::now();
    if (!patch || Blank(*patch) || !Shows(*patch, kX, kY, *read.holders.pictures[0])) {
      std::fprintf(stderr, "run %d: the first picture shown was not frame 0, or none showed\n", run);
      return 1;
    }
    startMs.push_back(std::chrono::duration<double, std::milli>(seen - t0).count());
    std::this_thread::sleep_for(1s);
    peakKiB.push_back(PeakResidentKiB(program.Pid()));
    e2e::RunCommand({"xdotool", "key", "Escape"}, server.Display());
    if (program.Wait(5s) != 0) {
      std::fprintf(stderr, "run %d: Esc did not end the program with status 0\n", run);
      return 1;
    }
  }
  std::sort(startMs.begin(), startMs.end());
  std::sort(peakKiB.begin(), peakKiB.end());
  std::printf("runs: %d\n", runs);
  std::printf("start to frame 0 on screen: median %.1f ms, min %.1f ms, max %.1f ms\n",
              startMs[startMs.size() / 2], startMs.front(), startMs.back());
  std::printf("peak resident memory: median %.1f MiB, max %.1f MiB\n", static_cast<double>(peakKiB[peakKiB.size() / 2]) / 1024.0,
              static_cast<double>(peakKiB.back()) / 1024.0);
  return 0;
}
