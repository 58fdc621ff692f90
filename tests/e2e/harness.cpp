// Drives the real program as a person would: its own X server, child processes, screenshots, frame matching.
#include "tests/e2e/harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// Ours, with the display named by the test and no other: a Wayland session around the
// tests must not take the program in.
std::vector<std::string> Environment(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0) env.emplace_back(*e);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// fork and exec rather than posix_spawn: the child asks to be ended with its parent, so a
// test killed at its time limit leaves no X server or program behind.
pid_t Spawn(std::vector<std::string> argv, const std::string& display, int stdoutFd, int extraFd,
            const std::string& stderrPath = {}) {
  std::vector<std::string> env = Environment(display);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    if (extraFd >= 0) dup2(extraFd, 3);
    if (!stderrPath.empty()) {
      const int fd = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) dup2(fd, 2);
    }
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  return pid;
}

int Decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::string& display, int fd3,
                 const std::string& stderrPath)
    : pid_(Spawn(argv, display, -1, fd3, stderrPath)) {}

Process::~Process() {
  // Asked first, so that an X server removes its lock and socket.
  if (!status_ && kill(pid_, SIGTERM) == 0 && !Wait(2s)) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = Decode(status);
    } else if (std::chrono::steady_clock::now() >= until) {
      break;
    } else {
      std::this_thread::sleep_for(5ms);
    }
  }
  return status_;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& display,
                         std::chrono::milliseconds timeout) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  CommandResult result;
  pid_t pid = -1;
  try {
    pid = Spawn(argv, display, fds[1], -1);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  const auto until = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    // Still running past its time, or its output closed early: give it the rest.
    const auto wait = std::chrono::steady_clock::now() < until ? until : std::chrono::steady_clock::now() + 1s;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= wait) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(2ms);
    }
  }
  result.status = Decode(status);
  return result;
}

XServer::XServer() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Xvfb picks a free display and writes its number to descriptor 3 once it accepts
  // connections. Left to itself it starts over each time its last client leaves, and
  // refuses the connections that come in meanwhile: a short-lived command that leaves
  // before the program has connected would cost the program its display.
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                                           "-nolisten", "tcp", "-noreset"},
                  std::string(), fds[1], "/dev/null");  // it reports every display it finds taken
  close(fds[1]);
  std::string number;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (number.empty() || number.back() != '\n') {
    pollfd p{fds[0], POLLIN, 0};
    if (std::chrono::steady_clock::now() >= until || poll(&p, 1, 200) < 0) break;
    if (p.revents == 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not start");
  number.pop_back();
  display_ = ":" + number;
}

Screen::Screen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
}

Screen::~Screen() { XCloseDisplay(static_cast<Display*>(display_)); }

namespace {

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

int Shift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

std::optional<forms::Image> Screen::Grab(unsigned long window, int x, int y, int w, int h) {
  auto* dpy = static_cast<Display*>(display_);
  // A window that has just gone away is an answer, not a failure of the test program.
  auto* previous = XSetErrorHandler(IgnoreErrors);
  XImage* image = XGetImage(dpy, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  XSync(dpy, False);
  XSetErrorHandler(previous);
  if (image == nullptr) return std::nullopt;
  forms::Image picture;
  picture.width = w;
  picture.height = h;
  picture.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
  std::uint8_t* out = picture.pixels.data();
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const unsigned long pixel = XGetPixel(image, col, row);
      *out++ = static_cast<std::uint8_t>((pixel & image->red_mask) >> rs);
      *out++ = static_cast<std::uint8_t>((pixel & image->green_mask) >> gs);
      *out++ = static_cast<std::uint8_t>((pixel & image->blue_mask) >> bs);
    }
  }
  XDestroyImage(image);
  return picture;
}

unsigned long Screen::FindWindow(const std::string& prefix) {
  auto* dpy = static_cast<Display*>(display_);
  // A window may vanish while it is looked at.
  auto* previous = XSetErrorHandler(IgnoreErrors);
  Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(dpy, root, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && found == 0; ++i) {
      // Any 8-bit text type: SDL names its message box in one XFetchName refuses.
      XTextProperty name{};
      if (XGetWMName(dpy, children[i], &name) && name.value != nullptr) {
        if (name.format == 8) {
          const std::string text(reinterpret_cast<const char*>(name.value), name.nitems);
          if (text.rfind(prefix, 0) == 0) found = children[i];
        }
        XFree(name.value);
      }
    }
    if (children != nullptr) XFree(children);
  }
  XSync(dpy, False);
  XSetErrorHandler(previous);
  return found;
}

void Screen::Watch(unsigned long window) {
  auto* dpy = static_cast<Display*>(display_);
  int errorBase = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent_, &errorBase)) throw std::runtime_error("the X server has no DAMAGE");
  // Raw rectangles: one report for every drawing, however often the same place is drawn.
  // Drawing into a child counts too: under Wine the program draws into a child window.
  XDamageCreate(dpy, window, XDamageReportRawRectangles);
  // The program answers a ping by sending it on to the root window.
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  // Keys go to the window with the focus, and to every client that listens there; from a
  // child under the pointer they rise to it, as no one takes keys on Wine's child window.
  XSelectInput(dpy, window, KeyReleaseMask | StructureNotifyMask);
  markerKeycode_ = XKeysymToKeycode(dpy, XK_Control_R);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(dpy, window, &attributes) != 0) size_ = {attributes.width, attributes.height};
  XSync(dpy, False);
  watched_ = window;
  ReadEvents();
  presents_ = 0;
  sizeChanges_ = 0;
}

bool Screen::ReadEvents(long token) {
  auto* dpy = static_cast<Display*>(display_);
  const Atom ping = XInternAtom(dpy, "_NET_WM_PING", False);
  while (XPending(dpy) > 0) {
    XEvent event;
    XNextEvent(dpy, &event);
    if (event.type == damageEvent_ + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      // A drawing reported in several rectangles is one present.
      if (damage.drawable == watched_ && !damage.more) {
        ++presents_;
        if (event.xany.serial < shotSerial_) presentsBeforeShot_ = presents_;
      }
    } else if (event.type == ConfigureNotify && event.xconfigure.window == watched_) {
      // A window manager also confirms sizes that stay as they were.
      const Size size{event.xconfigure.width, event.xconfigure.height};
      if (size != size_) ++sizeChanges_;
      size_ = size;
    } else if (event.type == KeyRelease && event.xkey.window == watched_ && event.xkey.keycode == markerKeycode_) {
      ++markers_;
    } else if (event.type == ClientMessage && token != 0 && event.xclient.format == 32 &&
               static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == token) {
      return true;
    }
  }
  return false;
}

bool Screen::AwaitEvents(std::chrono::steady_clock::time_point until) {
  auto* dpy = static_cast<Display*>(display_);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd p{ConnectionNumber(dpy), POLLIN, 0};
  return poll(&p, 1, static_cast<int>(left.count())) > 0;
}

std::optional<Screen::Shot> Screen::GrabCounted(int x, int y, int w, int h) {
  auto* dpy = static_cast<Display*>(display_);
  ReadEvents();
  // Every event carries the number of our last request the server had handled when it
  // made the event, so the presents drawn before the picture was taken are exactly
  // those reported with a number below the screenshot's own.
  shotSerial_ = NextRequest(dpy);
  presentsBeforeShot_ = presents_;
  std::optional<forms::Image> picture = Grab(watched_, x, y, w, h);
  ReadEvents();
  shotSerial_ = 0;
  if (!picture) return std::nullopt;
  return Shot{std::move(*picture), presentsBeforeShot_};
}

namespace {

// A window manager's message of the WM_PROTOCOLS kind, as a close button or a ping sends it.
void SendProtocol(Display* dpy, Window window, const char* protocol, long first, long second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, protocol, False));
  event.xclient.data.l[1] = first;
  event.xclient.data.l[2] = second;
  XSendEvent(dpy, window, False, NoEventMask, &event);
  XFlush(dpy);
}

}  // namespace

template <typename Done>
bool Screen::WaitUntil(Done done, std::chrono::steady_clock::time_point until) {
  do {
    if (done()) return true;
  } while (AwaitEvents(until));
  return false;
}

std::optional<long> Screen::Ping(long markersBefore, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  if (!WaitUntil([&] { return ReadEvents(), markers_ > markersBefore; }, until)) return std::nullopt;
  const long token = nextToken_++;
  SendProtocol(static_cast<Display*>(display_), watched_, "_NET_WM_PING", token, static_cast<long>(watched_));
  if (!WaitUntil([&] { return ReadEvents(token); }, until)) return std::nullopt;
  return presents_;
}

long Screen::Presents() {
  ReadEvents();
  return presents_;
}

bool Screen::WaitForPresents(long count, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ReadEvents(), presents_ >= count; }, std::chrono::steady_clock::now() + timeout);
}

Screen::Size Screen::WindowSize() {
  ReadEvents();
  return size_;
}

long Screen::SizeChanges() {
  ReadEvents();
  return sizeChanges_;
}

bool Screen::WaitForSize(Size size, long changesBefore, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ReadEvents(), sizeChanges_ > changesBefore && size_ == size; },
                   std::chrono::steady_clock::now() + timeout);
}

Screen::Place Screen::WindowPlace() {
  auto* dpy = static_cast<Display*>(display_);
  // A window that has just gone away is an answer, not a failure of the test program.
  auto* previous = XSetErrorHandler(IgnoreErrors);
  Place place;
  Window child = 0;
  XTranslateCoordinates(dpy, watched_, DefaultRootWindow(dpy), 0, 0, &place.x, &place.y, &child);
  XSync(dpy, False);
  XSetErrorHandler(previous);
  return place;
}

bool Screen::WaitForPlace(const std::function<bool(const Place&)>& wanted, std::chrono::milliseconds timeout) {
  auto* dpy = static_cast<Display*>(display_);
  const auto at = [&] {
    for (;;) {
      ReadEvents();
      if (wanted(WindowPlace())) return true;
      // Events read along with the answer would not wake the wait: they are looked at first.
      if (XPending(dpy) == 0) return false;
    }
  };
  return WaitUntil(at, std::chrono::steady_clock::now() + timeout);
}

void Screen::RequestClose(unsigned long window) {
  SendProtocol(static_cast<Display*>(display_), window, "WM_DELETE_WINDOW", CurrentTime, 0);
}

FrameMatch NearestFrame(const forms::Image& shot, const std::array<forms::Image, 54>& frames) {
  FrameMatch match;
  double best = std::numeric_limits<double>::max(), second = best;
  for (int f = 0; f < 54; ++f) {
    const forms::Image& frame = frames[static_cast<std::size_t>(f)];
    if (frame.pixels.size() != shot.pixels.size()) continue;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
      sum += static_cast<std::uint64_t>(std::abs(int{shot.pixels[i]} - int{frame.pixels[i]}));
    }
    const double d = static_cast<double>(sum) / static_cast<double>(shot.pixels.size());
    if (d < best) {
      second = best;
      best = d;
      match.frame = f;
    } else if (d < second) {
      second = d;
    }
  }
  match.distance = best;
  match.runnerUp = second;
  return match;
}

}  // namespace e2e
