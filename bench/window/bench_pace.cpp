// Passes per second of the real program as a user sees them, at the start delay and with the pointer at k = 0.
//
// Each pass of a running loop shows a new frame and puts it up once, so the passes are
// the window's presents, counted as the end-to-end tests count them (X DAMAGE), with no
// screenshot. Runs its own Xvfb. Prints; it never fails on a figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/window/bench_support.h"
#include "tests/e2e/harness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Presents in each of `seconds` one-second windows, sorted.
std::vector<double> Rates(e2e::Screen& screen, int seconds) {
  std::vector<double> rates;
  for (int s = 0; s < seconds; ++s) {
    const long before = screen.Presents();
    std::this_thread::sleep_for(1s);
    rates.push_back(static_cast<double>(screen.Presents() - before));
  }
  std::sort(rates.begin(), rates.end());
  return rates;
}

void PrintRates(const char* what, const std::vector<double>& r) {
  std::printf("%s: median %.1f, min %.1f, max %.1f\n", what, r[r.size() / 2], r.front(), r.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string loadBefore = bench::LoadAverage();
  e2e::XServer server;
  const auto X = [&](const std::vector<std::string>& command) { return e2e::RunCommand(command, server.Display()); };
  e2e::Screen screen(server.Display());
  // Off any place the window may take, so that no movement reaches it before its time.
  X({"xdotool", "mousemove", "1020", "760"});

  e2e::Process program({FRAME_PLAYER}, server.Display());
  std::string id;
  for (const auto until = Clock::now() + 20s; id.empty() && Clock::now() < until;) {
    const e2e::CommandResult found = X({"xdotool", "search", "--onlyvisible", "--name", "^Quorl Korvane"});
    if (found.status == 0) id = found.out.substr(0, found.out.find('\n'));
    if (id.empty()) std::this_thread::sleep_for(20ms);
  }
  if (id.empty()) {
    std::fprintf(stderr, "bench_window_pace: the window never showed\n");
    return 1;
  }
  screen.Watch(std::stoul(id));
  X({"xdotool", "windowfocus", id});
  std::this_thread::sleep_for(1500ms);  // the frames are taken and the loop runs

  const std::vector<double> startDelay = Rates(screen, seconds);
  X({"xdotool", "mousemove", "--window", id, "2", "2"});
  std::this_thread::sleep_for(500ms);
  const std::vector<double> fastest = Rates(screen, seconds);
  X({"xdotool", "key", "Escape"});
  const std::optional<int> status = program.Wait(5s);

  std::printf("load average: %s before, %s after\n", loadBefore.c_str(), bench::LoadAverage().c_str());
  std::printf("passes per second, over %d one-second windows:\n", seconds);
  PrintRates("  start delay, k = 1000000 (pointer off the picture)", startDelay);
  PrintRates("  pointer at the picture's top-left, k = 0", fastest);
  if (status != 0) std::printf("note: Esc did not end the program with status 0\n");
  return 0;
}
