// Passes per second of the real program as a user sees them, at the start delay and with the pointer at k = 0.
//
// Each pass of a running loop shows a new frame and presents it once, so the passes are
// counted from the X DAMAGE extension's notifications on the program's window, with no
// screenshot. How many notifications one present makes is measured first, on the stopped
// loop: each "/" then steps one frame, one present. It is measured again with the pointer
// on the picture, in case the server's drawing of the pointer adds to it.
//
// Runs its own Xvfb. Prints; it never fails on a figure.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/harness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 5;  // steps of the stopped loop per calibration

struct Tally {
  long notifications = 0;
  long groups = 0;  // notifications that end a group (more == False)
  int lastWidth = 0, lastHeight = 0;  // the last notification's rectangle
};

class DamageCounter {
 public:
  DamageCounter(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    int error = 0;
    if (dpy_ == nullptr || !XDamageQueryExtension(dpy_, &eventBase_, &error)) {
      throw std::runtime_error("no X DAMAGE extension on " + display);
    }
  }
  // The damage object went with the program's window; closing the connection frees the rest.
  ~DamageCounter() { XCloseDisplay(dpy_); }
  DamageCounter(const DamageCounter&) = delete;
  DamageCounter& operator=(const DamageCounter&) = delete;

  // Every rectangle drawn into `window` from now on, one notification each.
  void Watch(unsigned long window) {
    XDamageCreate(dpy_, window, XDamageReportRawRectangles);
    XSync(dpy_, False);
  }

  // The window is mapped and visible: it can take the focus.
  bool Viewable(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy_, window, &attributes) != 0 && attributes.map_state == IsViewable;
  }

  // The notifications that arrive for `span`.
  Tally Count(std::chrono::milliseconds span) {
    Tally tally;
    const auto until = Clock::now() + span;
    for (;;) {
      while (XPending(dpy_) > 0) {
        XEvent event;
        XNextEvent(dpy_, &event);
        if (event.type != eventBase_ + XDamageNotify) continue;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        ++tally.notifications;
        if (!notify.more) ++tally.groups;
        tally.lastWidth = notify.area.width;
        tally.lastHeight = notify.area.height;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return tally;
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
    }
  }

  // Waits until nothing is drawn for a while: the loop has stopped.
  bool Quiet() {
    for (const auto until = Clock::now() + 10s; Clock::now() < until;) {
      if (Count(300ms).notifications == 0) return true;
    }
    return false;
  }

 private:
  Display* dpy_;
  int eventBase_ = 0;
};

struct Session {
  const e2e::XServer& server;
  void X(const std::vector<std::string>& argv) { e2e::RunCommand(argv, server.Display()); }
  void Key(const std::string& key) { X({"xdotool", "key", key}); }
};

struct Calibration {
  Tally tally;
  double perPresent = 0;
};

// Steps the stopped loop and counts what each step draws.
Calibration Calibrate(DamageCounter& damage, Session& session) {
  Calibration c;
  for (int i = 0; i < kSteps; ++i) {
    session.Key("slash");
    const Tally t = damage.Count(250ms);
    c.tally.notifications += t.notifications;
    c.tally.groups += t.groups;
    if (t.notifications > 0) {
      c.tally.lastWidth = t.lastWidth;
      c.tally.lastHeight = t.lastHeight;
    }
  }
  c.perPresent = static_cast<double>(c.tally.notifications) / kSteps;
  return c;
}

std::vector<double> Rates(DamageCounter& damage, int seconds, double perPresent) {
  std::vector<double> rates;
  for (int s = 0; s < seconds; ++s) {
    rates.push_back(static_cast<double>(damage.Count(1s).notifications) / perPresent);
  }
  std::sort(rates.begin(), rates.end());
  return rates;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

void PrintRates(const char* what, const std::vector<double>& r) {
  std::printf("%s: median %.1f, min %.1f, max %.1f\n", what, r[r.size() / 2], r.front(), r.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string loadBefore = LoadAverage();
  e2e::XServer server;
  Session session{server};
  DamageCounter damage(server.Display());
  e2e::Screen screen(server.Display());
  // Off any place the window may take, so that no movement reaches it before its time.
  session.X({"xdotool", "mousemove", "1020", "760"});

  e2e::Process program({FRAME_PLAYER}, server.Display());
  unsigned long window = 0;
  for (const auto until = Clock::now() + 20s; Clock::now() < until;) {
    if (window == 0) window = screen.FindWindow("Quorl Korvane");
    if (window != 0 && damage.Viewable(window)) break;
    std::this_thread::sleep_for(20ms);
  }
  if (window == 0 || !damage.Viewable(window)) {
    std::fprintf(stderr, "bench_window_pace: the window never showed\n");
    return 1;
  }
  const std::string id = std::to_string(window);
  damage.Watch(window);
  session.X({"xdotool", "windowfocus", id});
  damage.Count(1500ms);  // the frames are taken and the loop runs

  session.Key("slash");
  if (!damage.Quiet()) {
    std::fprintf(stderr, "bench_window_pace: the loop did not stop on \"/\"\n");
    return 1;
  }
  const Calibration off = Calibrate(damage, session);
  if (off.tally.notifications == 0) {
    std::fprintf(stderr, "bench_window_pace: a step of the stopped loop drew nothing\n");
    return 1;
  }
  session.Key("plus");
  damage.Count(500ms);
  const std::vector<double> startDelay = Rates(damage, seconds, off.perPresent);

  session.X({"xdotool", "mousemove", "--window", id, "2", "2"});
  damage.Count(500ms);
  const std::vector<double> fastest = Rates(damage, seconds, off.perPresent);

  session.Key("slash");
  damage.Quiet();
  const Calibration on = Calibrate(damage, session);
  session.Key("Escape");
  const std::optional<int> status = program.Wait(5s);

  std::printf("load average: %s before, %s after\n", loadBefore.c_str(), LoadAverage().c_str());
  std::printf("damage notifications per present (%d steps of the stopped loop, one present each):\n", kSteps);
  for (const auto& [where, c] : {std::pair{"off the window", off}, std::pair{"on the picture", on}}) {
    std::printf("  pointer %s: %.2f (%ld notifications in %ld groups, the last %d x %d)\n", where, c.perPresent,
                c.tally.notifications, c.tally.groups, c.tally.lastWidth, c.tally.lastHeight);
  }
  std::printf("passes per second, over %d one-second windows:\n", seconds);
  PrintRates("  start delay, k = 1000000 (pointer off the picture)", startDelay);
  PrintRates("  pointer at the picture's top-left, k = 0", fastest);
  if (status != 0) std::printf("note: Esc did not end the program with status 0\n");
  return 0;
}
