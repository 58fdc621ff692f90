// What each pass counts to: the count recorded in place of the busy count, which this test program defines itself.
#include <gtest/gtest.h>

#include <vector>

#include "player/busy_count.h"
#include "player_run.h"

namespace player {

namespace {
std::vector<Variant> counts;  // the end of every count asked for, in order
}  // namespace

Variant CountTo(const Variant& end) {
  counts.push_back(end);
  return Variant::Long(0);
}

namespace {

TEST(FrameDelay, EveryPassCountsOnceBeforeItsPumpToTheDelayTheLastPumpLeft) {
  counts.clear();
  PlayerRun run;
  run.rt.OnPump([&](int pump) {
    // None while the frames load; then exactly one per pass, made before its pump.
    const int passes = pump <= kFillPumps ? 0 : pump - kFillPumps;
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(passes)) << "pump " << pump;
  });
  run.rt.Move(AfterPass(2), 2.0f, 3.0f);  // the pointer's speed: 70 × 2 × 3
  run.rt.Click(AfterPass(3));
  run.rt.Move(AfterPass(3), 2.0f, 4.0f);  // in mouse-step mode, the step delay
  ASSERT_EQ(run.RunPasses(5), forms::FakeRuntime::Outcome::ScriptOver);
  ASSERT_EQ(counts.size(), 5u);
  EXPECT_TRUE(counts[0].Identical(Variant::Long(1000000)));
  EXPECT_TRUE(counts[1].Identical(Variant::Long(1000000)));
  EXPECT_TRUE(counts[2].Identical(Variant::Single(420.0f)));
  EXPECT_TRUE(counts[3].Identical(Variant::Long(80000)));
  EXPECT_TRUE(counts[4].Identical(Variant::Long(80000)));
}

}  // namespace
}  // namespace player
