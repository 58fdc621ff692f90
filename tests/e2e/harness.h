// Drives the real program as a person would: its own X server, keys and pointer through xdotool, screenshots.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace e2e {

using namespace std::chrono_literals;

// A child process started without a shell, with DISPLAY set to `display` when given.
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

 private:
  std::optional<Process> server_;
  std::string display_;
};

// A connection of our own to the X server, for screenshots and for what a window
// manager would send.
class Screen {
 public:
  explicit Screen(const std::string& display);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // A rectangle of the window's contents as packed RGB; nothing if the window is gone.
  std::optional<forms::Picture> Grab(unsigned long window, int x, int y, int w, int h);
  // A top-level window whose name starts with `prefix`, or 0. Reads the name itself,
  // since xdotool cannot read every kind of name (SDL's message box stores its own).
  unsigned long FindWindow(const std::string& prefix);
  // Asks the window to close, as a window manager's close button or a task bar does.
  void RequestClose(unsigned long window);

 private:
  void* display_;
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
FrameMatch NearestFrame(const forms::Picture& shot, const std::array<forms::PictureRef, 54>& frames);

}  // namespace e2e
