// Drives the real program as a person would: its own X server, keys and pointer through xdotool, screenshots.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/image.h"

namespace e2e {

using namespace std::chrono_literals;

// A child process started without a shell, with DISPLAY set to `display` when given and
// no other display named.
class Process {
 public:
  // `fd3`, when not -1, becomes the child's descriptor 3; a `stderrPath` takes the
  // child's standard error in place of ours.
  Process(const std::vector<std::string>& argv, const std::string& display, int fd3 = -1,
          const std::string& stderrPath = {});
  ~Process();  // kills the child if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status once the child has ended (128 + signal if a signal ended it), or
  // nothing if it still runs after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The whole text of a file, empty if there is none: what a program wrote to a file it was given.
std::string ReadText(const std::string& path);

// Runs a command to its end (killed after `timeout`) and returns its exit status and
// standard output.
struct CommandResult {
  int status = -1;
  std::string out;
};
CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& display,
                         std::chrono::milliseconds timeout = 10s);

// Xvfb on a display number it picks itself, so that tests can run side by side.
class XServer {
 public:
  XServer();
  ~XServer() = default;
  const std::string& Display() const { return display_; }
  // Ends the server, as a person shutting it down would, and waits until it has gone.
  void Stop() { server_.reset(); }

 private:
  std::optional<Process> server_;
  std::string display_;
};

// A connection of our own to the X server, for screenshots and for what a window
// manager would send.
//
// It can also follow the program pass by pass without timing anything. The program
// draws into its window only when it puts a picture up (a present), and the X DAMAGE
// extension reports every such drawing, so presents can be counted; a screenshot is
// paired with the count of presents the server had drawn before it took the picture.
// And the program answers a window manager's ping from inside its pump, after reading
// every event that reached it before the ping: once the answer is back, that input has
// been handled, and the next pass of the loop applies it.
class Screen {
 public:
  explicit Screen(const std::string& display);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // A rectangle of the window's contents as packed RGB; nothing if the window is gone.
  std::optional<forms::Image> Grab(unsigned long window, int x, int y, int w, int h);

  // Starts counting the presents of `window`, following its size and listening for its
  // answers to pings.
  void Watch(unsigned long window);
  // A screenshot of the watched window and the presents drawn before it was taken.
  struct Shot {
    forms::Image picture;
    long presents = 0;
  };
  std::optional<Shot> GrabCounted(int x, int y, int w, int h);
  // Waits until input sent so far has reached the program, then pings the watched window
  // and waits for the answer. Returns the presents counted before the answer, or nothing
  // if it did not come within `timeout`.
  //
  // Input from xdotool goes through the server's input queue, which the server may
  // empty only after it has handled later requests, a ping among them. So `sendMarker`
  // first sends a key that means nothing to the program, the marker (Control_R), and
  // the ping goes only once the marker's release has reached the window, to us as to
  // the program: what was sent before it has reached the program by then.
  template <typename SendMarker>
  std::optional<long> Sync(SendMarker sendMarker, std::chrono::milliseconds timeout = 30s) {
    const long markers = markers_;
    sendMarker();
    return Ping(markers, timeout);
  }
  // The presents counted up to now.
  long Presents();
  // Waits until at least `count` presents have been counted; false after `timeout`.
  bool WaitForPresents(long count, std::chrono::milliseconds timeout = 30s);
  // The watched window's size as the X server last reported it, and how many times it has
  // changed since watching began. Reports come in the server's order, with the presents:
  // a present counted after a size was reported was drawn after the window had that size.
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  Size WindowSize();
  long SizeChanges();
  // Waits until the window has changed size more than `changesBefore` times and has
  // `size` now; false after `timeout`.
  bool WaitForSize(Size size, long changesBefore, std::chrono::milliseconds timeout = 30s);
  // Where the watched window's top-left corner is on the screen, as the server has it now.
  struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
  };
  Place WindowPlace();
  // Waits until the window's place is one that `wanted` takes; false after `timeout`. A
  // window manager that moves the window tells it so, which wakes the wait.
  bool WaitForPlace(const std::function<bool(const Place&)>& wanted, std::chrono::milliseconds timeout = 30s);
  // A top-level window whose name starts with `prefix`, or 0. Reads the name itself,
  // since xdotool cannot read every kind of name (SDL's message box stores its own).
  unsigned long FindWindow(const std::string& prefix);
  // Asks the window to close, as a window manager's close button or a task bar does.
  void RequestClose(unsigned long window);

 private:
  std::optional<long> Ping(long markersBefore, std::chrono::milliseconds timeout);
  // Reads every event that has come in, counting presents and markers and noting ping
  // answers. Stops after the answer to ping `token` when it comes; true if it did.
  bool ReadEvents(long token = 0);
  // Waits up to `until` for more events to come in; false if none did.
  bool AwaitEvents(std::chrono::steady_clock::time_point until);
  // Reads what comes in until `done` says so; false if it did not by `until`.
  template <typename Done>
  bool WaitUntil(Done done, std::chrono::steady_clock::time_point until);

  void* display_;
  unsigned long watched_ = 0;
  int damageEvent_ = -1;  // the DAMAGE extension's event code, once watching
  long presents_ = 0;
  Size size_;
  long sizeChanges_ = 0;
  long markers_ = 0;  // releases of the marker key seen on the watched window
  unsigned markerKeycode_ = 0;
  long nextToken_ = 1;
  // Events with a request number below this came in before the screenshot being taken.
  unsigned long shotSerial_ = 0;
  long presentsBeforeShot_ = 0;
};

// Which of the frames a screenshot shows: the nearest by mean absolute difference per
// sample, and the distance to the next nearest.
struct FrameMatch {
  int frame = -1;
  double distance = 0;
  double runnerUp = 0;
  // The nearest is all but exact (the window shows the decoded pixels unchanged) and no
  // other frame comes near; two of the frames can be as close as 0.75 overall, where
  // lifts differ only in a small part of the picture.
  bool Clear() const { return distance < 0.1 && runnerUp > 0.3; }
};
FrameMatch NearestFrame(const forms::Image& shot, const std::array<forms::Image, 54>& frames);

}  // namespace e2e
