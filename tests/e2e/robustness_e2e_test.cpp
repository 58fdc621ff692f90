// The real program outside the happy path: no display, signals, floods of input, a size forced on it, a display with no refresh.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "forms/sdl/display_errors.h"
#include "forms/sdl/sdl_window.h"
#include "player/form1_design.h"
#include "tests/e2e/real_window.h"

// After the program's own headers, whose names Xlib's macros would take.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace e2e {
namespace {

std::string ReadAndRemove(const std::string& path) {
  std::string text = ReadText(path);
  std::remove(path.c_str());
  return text;
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEnds) {
  struct Case {
    const char* what;
    std::string display;
    std::vector<std::string> env;  // set for the program
    const char* ends;
  };
  // A display number that no server on this machine answers to.
  const Case cases[] = {
      {"no DISPLAY", "", {}, "; DISPLAY is not set\n"},
      {"a DISPLAY that does not exist", ":59997", {}, "; DISPLAY is :59997\n"},
      {"an empty DISPLAY", "", {"DISPLAY="}, "; DISPLAY is empty\n"},
      // A driver variable that names nothing does not let SDL fall back to a driver that shows no window.
      {"SDL_VIDEODRIVER empty, no DISPLAY", "", {"SDL_VIDEODRIVER="}, "; DISPLAY is not set\n"},
      {"SDL_VIDEODRIVER blank, a DISPLAY that does not exist", ":59997", {"SDL_VIDEODRIVER= "},
       "; DISPLAY is :59997\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string errors = testing::TempDir() + "no_display_" + std::to_string(getpid()) + ".txt";
    std::vector<std::string> command{"env"};
    command.insert(command.end(), c.env.begin(), c.env.end());
    command.push_back(FRAME_PLAYER);
    Process program(command, c.display, -1, errors);
    const std::optional<int> status = program.Wait(30s);
    ASSERT_TRUE(status.has_value()) << "the program went on without a window";
    EXPECT_EQ(*status, 1);
    const std::string out = ReadAndRemove(errors);
    EXPECT_EQ(out.rfind("framePlayer: cannot open a window: no display could be opened", 0), 0u) << out;
    EXPECT_TRUE(out.ends_with(c.ends)) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

class Signalled : public RealWindow, public testing::WithParamInterface<int> {};

TEST_P(Signalled, ASignalEndsTheProgramWithItsOwnStatus) {
  Activate();
  ASSERT_EQ(kill(program_->Pid(), GetParam()), 0);
  EXPECT_EQ(ExitStatus(), 128 + GetParam());
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, Signalled, testing::Values(SIGTERM, SIGINT));

TEST_F(RealWindow, EscStillEndsTheProgramAfterAFloodOfKeys) {
  Activate();
  // Held still, the program finds all of it waiting at its next pump, more than SDL's
  // queue of 65,535 events would hold if every key brought all its events in. Letters
  // that differ from the one before, or SDL would take the pairs for a held key's repeats.
  std::string letters;
  for (int i = 0; i < 30000; ++i) letters += static_cast<char>('a' + i % 26);
  WhileHeld([&] {
    // xdotool takes its time over 30,000 keys, the more so on a busy machine.
    const CommandResult typed = RunCommand({"xdotool", "type", "--delay", "0", letters}, server_.Display(), 240s);
    EXPECT_EQ(typed.status, 0);
    Key("Escape");
  });
  // SDL's X11 side looks through every queued event for each key's release, so a pile this
  // size takes it seconds to work through, many more when sanitized on a busy machine.
  EXPECT_EQ(program_->Wait(240s), 0);
}

TEST_F(RealWindow, ASizeSetFromOutsideIsPutBackEveryTime) {
  // The same size again, and a size the window was at before, come from outside as a new one does.
  const Screen::Size sizes[] = {{800, 600}, {800, 600}, {300, 200}, {300, 200}, {800, 600}};
  Activate();
  for (const Screen::Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const long changes = screen_->SizeChanges();
    ASSERT_EQ(X({"xdotool", "windowsize", window_, std::to_string(size.width), std::to_string(size.height)}).status, 0);
    // There and back.
    ASSERT_NO_FATAL_FAILURE(SettlesAt({516, 386}, changes + 1));
  }
}

// Under a window manager that may keep the window at a size of its own. Each change comes
// from outside, as a person's choice in the window manager would.
//
// One that maximizes the window although its frame offers no maximize button, as fluxbox
// does; icewm keeps to the frame.
class UnderAMaximizingWindowManager : public UnderWindowManager {};

TEST_P(UnderAMaximizingWindowManager, TheDisplayIsDrawnFromTheTopLeftCornerWhateverSizeTheWindowIsHeldAt) {
  struct Case {
    const char* what;
    const char* change;  // wmctrl's -b argument
    Screen::Size held;
  };
  const Case cases[] = {
      // Fullscreen holds the window at the screen's size, whatever the program asks.
      {"fullscreen", "add,fullscreen", {1024, 768}},
      {"fullscreen ended", "remove,fullscreen", {516, 386}},
      // A maximized window is put back.
      {"maximized", "add,maximized_vert,maximized_horz", {516, 386}},
  };
  Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long changes = screen_->SizeChanges();
    ASSERT_EQ(X({"wmctrl", "-i", "-r", window_, "-b", c.change}).status, 0);
    ASSERT_NO_FATAL_FAILURE(SettlesAt(c.held, changes));
  }
}

TEST_P(UnderAMaximizingWindowManager, AMaximizeIsPutBackEveryTime) {
  Activate();
  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(round);
    const long changes = screen_->SizeChanges();
    ASSERT_EQ(X({"wmctrl", "-i", "-r", window_, "-b", "add,maximized_vert,maximized_horz"}).status, 0);
    // Maximized and back.
    ASSERT_NO_FATAL_FAILURE(SettlesAt({516, 386}, changes + 1));
    // No longer maximized, so taking the state away leaves the window as it is.
    ASSERT_EQ(X({"wmctrl", "-i", "-r", window_, "-b", "remove,maximized_vert,maximized_horz"}).status, 0);
    FenceRun();
    EXPECT_EQ(screen_->WindowSize(), (Screen::Size{516, 386}));
  }
}

// A window manager gives a window its place back when fullscreen ends, unless it was asked
// for a size meanwhile: it takes the request for the size to come back to, where it stands.
TEST_P(UnderWindowManager, AfterFullscreenTheWindowIsAtItsPlaceAndSizeAgain) {
  Activate();
  const Screen::Place first = screen_->WindowPlace();
  // Somewhere the window manager would not put it of itself.
  ASSERT_EQ(X({"xdotool", "windowmove", window_, "100", "80"}).status, 0);
  ASSERT_TRUE(screen_->WaitForPlace([&](const Screen::Place& at) { return at != first; })) << "never moved";
  const Screen::Place moved = screen_->WindowPlace();
  long changes = screen_->SizeChanges();
  ASSERT_EQ(X({"wmctrl", "-i", "-r", window_, "-b", "add,fullscreen"}).status, 0);
  ASSERT_NO_FATAL_FAILURE(SettlesAt({1024, 768}, changes));
  changes = screen_->SizeChanges();
  ASSERT_EQ(X({"wmctrl", "-i", "-r", window_, "-b", "remove,fullscreen"}).status, 0);
  ASSERT_NO_FATAL_FAILURE(SettlesAt({516, 386}, changes));
  EXPECT_TRUE(screen_->WaitForPlace([&](const Screen::Place& at) { return at == moved; }))
      << "at " << screen_->WindowPlace().x << ", " << screen_->WindowPlace().y << ", not at " << moved.x << ", "
      << moved.y;
}

std::string ManagerName(const testing::TestParamInfo<const char*>& manager) { return manager.param; }

INSTANTIATE_TEST_SUITE_P(Managers, UnderWindowManager, testing::Values("fluxbox", "icewm"), ManagerName);
INSTANTIATE_TEST_SUITE_P(Managers, UnderAMaximizingWindowManager, testing::Values("fluxbox"), ManagerName);

// Another program's doing, or the X server's end, reported in the program's own one line.
class DisplayFailure : public RealWindow {
 protected:
  void ExpectOneLine(const std::string& what) {
    EXPECT_EQ(ExitStatus(), 1);
    const std::string out = Errors();
    EXPECT_EQ(out.rfind("framePlayer: the display " + server_.Display() + " " + what, 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
};

TEST_F(DisplayFailure, AWindowDestroyedFromOutside) {
  Activate();
  // Destroyed, not asked to close.
  ASSERT_EQ(X({"xdotool", "windowclose", window_}).status, 0);
  // BadWindow or BadDrawable, as the first request to meet the missing window has it.
  ExpectOneLine("refused a request: Bad");
}

TEST_F(DisplayFailure, TheXServerGoingAway) {
  Activate();
  screen_.reset();  // our own connection would end this test process with it
  server_.Stop();
  ExpectOneLine("went away: ");
}

// The program's handler for the X server's error replies, called as Xlib calls it. A
// request the server fails on its own side is said in the program's line and passes, as
// Xlib's own handler lets it pass; any other error ends the program in that line.
TEST(DisplayErrorHandler, TheServersOwnFailureIsSaidAndPassesAndAnyOtherEndsTheProgram) {
  XServer server;
  ::Display* display = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(display, nullptr);
  forms::sdl::ReportDisplayFailuresInOneLine();
  // Xlib hands back the handler it replaces: the program's.
  const XErrorHandler handler = XSetErrorHandler(nullptr);
  ASSERT_NE(handler, nullptr);
  XErrorEvent error{};
  error.type = X_Error;
  error.display = display;
  error.request_code = X_GetProperty;
  const std::string line = "^framePlayer: the display " + server.Display();
  error.error_code = BadImplementation;
  EXPECT_EXIT(
      {
        handler(display, &error);
        std::fputs("and on\n", stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0),
      line + " failed a request on its own side, and the program goes on: BadImplementation "
             "\\(server does not implement operation\\) in X_GetProperty\nand on\n$");
  error.error_code = BadWindow;
  EXPECT_EXIT(handler(display, &error), testing::ExitedWithCode(1),
              line + " refused a request: BadWindow \\(invalid Window parameter\\) in X_GetProperty\n$");
  XSetIOErrorHandler(nullptr);
  XCloseDisplay(display);
}

// The window as the program makes it, on a display that has no refresh to wait for.
TEST(VirtualDisplay, PresentsWaitForNoRefreshTheDisplayDoesNotHave) {
  XServer server;
  setenv("DISPLAY", server.Display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::string why;
  std::unique_ptr<forms::sdl::SdlWindow> window = forms::sdl::SdlWindow::Create(player::Form1Design(), {}, why);
  ASSERT_TRUE(window) << why;
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(window->Renderer(), &info), 0);
  EXPECT_FALSE(window->SyncsToDisplay()) << info.name;
  // Not even one that SDL would fake by sleeping after every present.
  EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u) << info.name;
  window.reset();
  SDL_Quit();
  unsetenv("DISPLAY");
}

}  // namespace
}  // namespace e2e
