// A damaged stored definition: one clear line on stderr and a message box, no playback window, a non-zero exit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

TEST(DamagedDefinition, IsReportedBeforeTheWindowShowsAndEndsTheProgram) {
  XServer server;
  const std::string errors = testing::TempDir() + "damaged_definition_" + std::to_string(getpid()) + ".txt";
  Process program({DAMAGED_PLAYER}, server.Display(), -1, errors);

  // The message box waits for the user.
  Screen screen(server.Display());
  unsigned long box = 0;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (box == 0 && std::chrono::steady_clock::now() < until) {
    box = screen.FindWindow("framePlayer");
    if (box == 0) std::this_thread::sleep_for(50ms);
  }
  ASSERT_NE(box, 0u) << "no message box";
  EXPECT_EQ(screen.FindWindow("Quorl Korvane"), 0u) << "the playback window was created";

  RunCommand({"xdotool", "windowfocus", std::to_string(box)}, server.Display());
  std::this_thread::sleep_for(300ms);
  RunCommand({"xdotool", "key", "Return"}, server.Display());
  EXPECT_EQ(program.Wait(10s), 1);

  std::ifstream file(errors);
  std::stringstream text;
  text << file.rdbuf();
  std::remove(errors.c_str());
  const std::string out = text.str();
  EXPECT_EQ(out.rfind("framePlayer: run-time error: the window's stored definition is damaged: ", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
}  // namespace e2e
