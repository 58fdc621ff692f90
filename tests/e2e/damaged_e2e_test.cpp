// A damaged stored definition: one clear line on stderr, a message box, status 1; before any window when its records are damaged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "tests/e2e/harness.h"

namespace e2e {
namespace {

struct Damage {
  const char* what;
  const char* program;
  bool windowFirst;   // the playback window shows before the fault is met
  const char* where;  // the holder or record the line names
};

TEST(DamagedDefinition, IsReportedInOneLineAndABoxAndEndsWithStatusOne) {
  const Damage cases[] = {
      // The records are checked whole before any window shows.
      {"a record cut off", DAMAGED_PLAYER, false, "Image54: "},
      // A picture is decoded when the window first takes it, after frame 0 is up.
      {"a picture that does not decode", DAMAGED_PICTURE_PLAYER, true, "Image30: "},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    XServer server;
    const std::string errors = testing::TempDir() + "damaged_definition_" + std::to_string(getpid()) + ".txt";
    Process program({c.program}, server.Display(), -1, errors);

    // The message box waits for the user.
    Screen screen(server.Display());
    unsigned long box = 0;
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (box == 0 && std::chrono::steady_clock::now() < until) {
      box = screen.FindWindow("framePlayer");
      if (box == 0) std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(box, 0u) << "no message box";
    EXPECT_EQ(screen.FindWindow("Quorl Korvane") != 0, c.windowFirst);

    // Answered as a person would, again until the box has taken the key.
    std::optional<int> status;
    while (!status && std::chrono::steady_clock::now() < until) {
      RunCommand({"xdotool", "windowfocus", std::to_string(box)}, server.Display());
      RunCommand({"xdotool", "key", "Return"}, server.Display());
      status = program.Wait(500ms);
    }
    EXPECT_EQ(status, 1);

    const std::string out = ReadText(errors);
    std::remove(errors.c_str());
    EXPECT_EQ(out.rfind(std::string("framePlayer: run-time error: the window's stored definition is damaged: ") + c.where, 0), 0u)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

}  // namespace
}  // namespace e2e
