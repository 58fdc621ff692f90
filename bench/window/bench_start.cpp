// Time from process start to frame 0 on the screen, and peak resident memory: the program beside the floor.
//
// The program and the floor (a minimal SDL program showing the same picture with the same
// renderer) start alternately on the same Xvfb, so that both meet the same machine load.
// Each run watches a small patch inside the picture until it is painted: frame 0 stays up
// only while the other 53 frames are taken, often a single refresh, so a full comparison
// per look would miss it, and a patch on the display's edge would fire at the first paint
// of the edge, before any picture. The patch is then checked against frame 0. After one
// more second the peak resident set is read from /proc, and Esc ends the process.
//
// Prints the figures beside the targets; a missed target is reported, never a failure.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/window/bench_support.h"
#include "forms/definition/definition.h"
#include "tests/e2e/harness.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPatchX = 192, kPatchY = 128, kPatchSize = 128;  // inside the picture
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kTexturesMiB = 54.0 * 512 * 384 * 4 / kMiB;

// Before any picture the patch is one colour: unpainted, or the display's background.
bool Blank(const forms::Image& patch) {
  return std::all_of(patch.pixels.begin(), patch.pixels.end(), [&](std::uint8_t v) { return v == patch.pixels[0]; });
}

// The patch equals the same place of frame 0.
bool ShowsFrame0(const forms::Image& patch, const forms::Image& frame0) {
  for (int row = 0; row < patch.height; ++row) {
    for (int col = 0; col < patch.width * 3; ++col) {
      const int a = patch.pixels[static_cast<std::size_t>(row * patch.width * 3 + col)];
      const int b = frame0.pixels[static_cast<std::size_t>((kPatchY + row) * frame0.width * 3 + kPatchX * 3 + col)];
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

struct Subject {
  const char* label;
  const char* path;
  const char* caption;  // how its window's name starts
  std::vector<double> ms;
  std::vector<double> mib;
};

// One start of `subject`: its first-frame time and peak memory, or an error.
bool RunOnce(const e2e::XServer& server, e2e::Screen& screen, const forms::Image& frame0, Subject& subject) {
  const auto t0 = std::chrono::steady_clock::now();
  e2e::Process process({subject.path}, server.Display());
  const auto until = t0 + 30s;
  unsigned long window = 0;
  std::optional<forms::Image> patch;
  while (std::chrono::steady_clock::now() < until) {
    if (window == 0) window = screen.FindWindow(subject.caption);
    if (window != 0) {
      patch = screen.Grab(window, 2 + kPatchX, 2 + kPatchY, kPatchSize, kPatchSize);
      if (!patch) window = 0;  // the last run's window, on its way out
      if (patch && !Blank(*patch)) break;
    }
    std::this_thread::sleep_for(200us);
  }
  const auto seen = std::chrono::steady_clock::now();
  if (!patch || Blank(*patch) || !ShowsFrame0(*patch, frame0)) {
    std::fprintf(stderr, "%s: the first picture shown was not frame 0, or none showed\n", subject.label);
    return false;
  }
  std::this_thread::sleep_for(1s);
  const long kib = PeakResidentKiB(process.Pid());
  e2e::RunCommand({"xdotool", "key", "Escape"}, server.Display());
  if (process.Wait(5s) != 0) {
    std::fprintf(stderr, "%s: Esc did not end it with status 0\n", subject.label);
    return false;
  }
  subject.ms.push_back(std::chrono::duration<double, std::milli>(seen - t0).count());
  subject.mib.push_back(static_cast<double>(kib) / 1024.0);
  return true;
}

struct Spread {
  double median, min, max;
};
Spread Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

const char* Verdict(bool met) { return met ? "met" : "missed"; }

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::string error;
  const std::span<const std::uint8_t> jpeg = bench::Frame0Jpeg(error);
  std::optional<forms::Image> frame0;
  if (!jpeg.empty()) frame0 = forms::definition::DecodeJpeg(jpeg, error);
  if (!frame0) {
    std::fprintf(stderr, "bench_window_start: frame 0: %s\n", error.c_str());
    return 1;
  }
  e2e::XServer server;
  e2e::Screen screen(server.Display());
  Subject program{"program", FRAME_PLAYER, "Quorl Korvane", {}, {}};
  Subject floor{"floor", FLOOR_PROGRAM, "framePlayer floor", {}, {}};
  const std::string loadBefore = bench::LoadAverage();

  // One untimed start of each first, so that neither meets a cold page cache.
  Subject warmProgram = program, warmFloor = floor;
  if (!RunOnce(server, screen, *frame0, warmProgram) || !RunOnce(server, screen, *frame0, warmFloor)) return 1;
  for (int run = 0; run < runs; ++run) {
    if (!RunOnce(server, screen, *frame0, program) || !RunOnce(server, screen, *frame0, floor)) return 1;
  }

  const Spread pf = Of(program.ms), ff = Of(floor.ms);
  const Spread pm = Of(program.mib), fm = Of(floor.mib);
  const double ratio = pf.median / ff.median;
  const double memoryLimit = fm.median + kTexturesMiB + 8.0;
  std::printf("runs: %d of each, alternating, after one untimed start of each\n", runs);
  std::printf("load average: %s before, %s after\n", loadBefore.c_str(), bench::LoadAverage().c_str());
  std::printf("%-28s %10s %10s %10s\n", "", "median", "min", "max");
  std::printf("%-28s %7.1f ms %7.1f ms %7.1f ms\n", "first frame, program", pf.median, pf.min, pf.max);
  std::printf("%-28s %7.1f ms %7.1f ms %7.1f ms\n", "first frame, floor", ff.median, ff.min, ff.max);
  std::printf("%-28s %10.2f\n", "ratio program / floor", ratio);
  std::printf("%-28s %6.1f MiB %6.1f MiB %6.1f MiB\n", "peak memory, program", pm.median, pm.min, pm.max);
  std::printf("%-28s %6.1f MiB %6.1f MiB %6.1f MiB\n", "peak memory, floor", fm.median, fm.min, fm.max);
  std::printf("%-28s %6.1f MiB\n", "program above floor", pm.median - fm.median);
  std::printf("%-28s %6.1f MiB\n", "54 textures, 512 x 384 x 4", kTexturesMiB);
  std::printf("target: first frame <= 1.3 x floor's: %.2f x, %s\n", ratio, Verdict(ratio <= 1.3));
  std::printf("target: peak memory <= floor + 54 textures + 8 MiB = %.1f MiB: %.1f MiB, %s\n", memoryLimit,
              pm.median, Verdict(pm.median <= memoryLimit));
  return 0;
}
