// The real program outside the happy path: no display, signals, floods of input, a size forced on it, a display with no refresh.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "forms/sdl/sdl_window.h"
#include "player/form1_design.h"
#include "tests/e2e/real_window.h"

namespace e2e {
namespace {

std::string ReadAndRemove(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEnds) {
  struct Case {
    const char* what;
    std::string display;
  };
  // A display number that no server on this machine answers to.
  for (const Case& c : {Case{"no DISPLAY", ""}, Case{"a DISPLAY that does not exist", ":59997"}}) {
    SCOPED_TRACE(c.what);
    const std::string errors = testing::TempDir() + "no_display_" + std::to_string(getpid()) + ".txt";
    Process program({FRAME_PLAYER}, c.display, -1, errors);
    const std::optional<int> status = program.Wait(30s);
    ASSERT_TRUE(status.has_value()) << "the program went on without a window";
    EXPECT_EQ(*status, 1);
    const std::string out = ReadAndRemove(errors);
    EXPECT_EQ(out.rfind("framePlayer: cannot open a window: ", 0), 0u) << out;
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

TEST_F(RealWindow, ASizeSetFromOutsideIsPutBack) {
  Activate();
  ASSERT_EQ(X({"xdotool", "windowsize", window_, "800", "600"}).status, 0);
  const auto until = std::chrono::steady_clock::now() + 30s;
  std::string geometry;
  while (std::chrono::steady_clock::now() < until) {
    geometry = X({"xwininfo", "-id", window_}).out;
    if (geometry.find("Width: 516\n") != std::string::npos && geometry.find("Height: 386\n") != std::string::npos) break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_NE(geometry.find("Width: 516\n"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Height: 386\n"), std::string::npos) << geometry;
  // And the display is drawn where it belongs: a frame exactly inside its edge.
  Shown();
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
