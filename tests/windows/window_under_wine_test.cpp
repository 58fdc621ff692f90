// The Windows program under Wine on its own X server, looked at from inside Windows by the probe.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "player/form1_design.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

// Wine starts slowly on a busy machine; the probe itself waits up to a minute for the window.
constexpr auto kProbeTime = 90s;

std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

TEST(WindowsProgram, WindowHasOnlyAFixedFrameAndTheClientAreaOfOneFrame) {
  XServer server;
  Process program({"wine", FRAME_PLAYER_EXE}, server.Display());
  const CommandResult probe =
      RunCommand({"wine", WINDOW_PROBE, "frame", player::Form1Design().caption}, server.Display(), kProbeTime);
  EXPECT_EQ(probe.status, 0);
  EXPECT_EQ(WithoutCarriageReturns(probe.out),
            "caption=1 sysmenu=0 minimizebox=0 maximizebox=0 thickframe=0 client=516x386\n");
}

TEST(WindowsProgram, DamagedDefinitionIsReportedInABoxAndEndsWithStatusOne) {
  XServer server;
  const std::string errors = testing::TempDir() + "windows_damaged_" + std::to_string(getpid()) + ".txt";
  Process program({"wine", DAMAGED_PLAYER_EXE}, server.Display(), -1, errors);
  // The box waits for the user; the probe answers it as a click on its button would.
  const CommandResult probe = RunCommand({"wine", WINDOW_PROBE, "answer", "framePlayer"}, server.Display(), kProbeTime);
  EXPECT_EQ(WithoutCarriageReturns(probe.out), "answered OK\n");
  EXPECT_EQ(program.Wait(30s), 1);

  const std::string out = WithoutCarriageReturns(ReadText(errors));
  std::remove(errors.c_str());
  EXPECT_EQ(out.rfind("framePlayer: run-time error: the window's stored definition is damaged: ", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
}  // namespace e2e
