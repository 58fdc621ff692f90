// A display connection that fails ends the program with its own one line, not with Xlib's report.
#include "forms/sdl/display_errors.h"

#if defined(FORMS_SDL_X11)
// Ahead of Xlib, whose macros (KeyPress among them) would take the window's event names.
#include "forms/sdl/sdl_runtime.h"

#include <X11/Xlib.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace forms::sdl {

namespace {

void Say(Display* display, const std::string& what) {
  std::fprintf(stderr, "%s: the display %s %s\n", kProgramName, DisplayString(display), what.c_str());
  std::fflush(stderr);
}

[[noreturn]] void Fail(Display* display, const std::string& what) {
  Say(display, what);
  std::_Exit(1);
}

// Xlib calls this for an error reply to a request. Nothing the program asks of the server
// fails in its normal course (SDL catches what it expects to fail itself), so the window
// or the server is no longer what the program was made for. Save for BadImplementation: the
// server's own failing to carry out a request it should have, which says nothing of the
// window; Xlib's own handler lets it pass too.
int RequestRefused(Display* display, XErrorEvent* error) {
  char reason[256] = {};
  XGetErrorText(display, error->error_code, reason, sizeof reason);
  // Core requests have their names in Xlib's database; an extension's only its numbers.
  const std::string major = std::to_string(error->request_code);
  char request[128] = {};
  XGetErrorDatabaseText(display, "XRequest", major.c_str(), "", request, sizeof request);
  const std::string in =
      request[0] != '\0' ? request : "extension request " + major + "." + std::to_string(error->minor_code);
  const std::string what = std::string(reason) + " in " + in;
  if (error->error_code == BadImplementation) {
    Say(display, "failed a request on its own side, and the program goes on: " + what);
    return 0;
  }
  Fail(display, "refused a request: " + what);
}

// Xlib calls this when the connection fails, and ends the process itself should it return.
int ConnectionLost(Display* display) {
  const int error = errno;
  // A server that has gone away leaves a broken pipe, or a last read that finds nothing
  // waiting and says to try again.
  int waiting = -1;
  const bool closed = error == EPIPE || error == ECONNRESET ||
                      (error == EAGAIN && ioctl(ConnectionNumber(display), FIONREAD, &waiting) == 0 && waiting == 0);
  Fail(display, closed ? std::string("went away: the connection was broken (explicit kill or server shutdown)")
                       : "went away: fatal I/O error " + std::to_string(error) + " (" + std::strerror(error) + ")");
}

}  // namespace

void ReportDisplayFailuresInOneLine() {
  XSetErrorHandler(RequestRefused);
  XSetIOErrorHandler(ConnectionLost);
}

}  // namespace forms::sdl

#else

namespace forms::sdl {

void ReportDisplayFailuresInOneLine() {}

}  // namespace forms::sdl

#endif
