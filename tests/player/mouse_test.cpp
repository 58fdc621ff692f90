// The mouse: speed from the pointer, mouse-step mode with its save and restore, and the double-click.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "player_run.h"

namespace player {
namespace {

using Outcome = forms::FakeRuntime::Outcome;

// One movement case: nm and yyy before the move, the pointer position, and the k, n and yyy
// expected afterwards. what labels failures.
struct MoveCase {
  const char* what;
  Variant nm, yyy;      // before
  float x, y;
  Variant k, n, yyyAfter;  // after, from k = 1000000 and n = 1
};

// Each case starts from a fresh form with k = 1000000 and n = 1, so the expectations depend on the
// move alone.
TEST(TrackMouse, EachMovementSetsTheDelayAndInStepModeAStep) {
  const Variant E{};
  const Variant start = Variant::Long(1000000);
  // Normal-mode delays are Single values of 70 × x × y: at (2, 3) that is 420, and at (-1, 2) it
  // is -140. Step mode instead expects Long 80000, with n = 2 when y is at least yyy and -2 when
  // it is below. An empty yyy compares as 0, so y = 0 gives 2 and y = -0.5 gives -2.
  const MoveCase cases[] = {
      {"speed at 2, 3", E, E, 2.0f, 3.0f, Variant::Single(420.0f), 1_i, E},
      {"speed with nm = 0", 0_i, E, 2.0f, 3.0f, Variant::Single(420.0f), 1_i, E},
      {"left edge is fastest", E, E, 0.0f, 14.9609375f, Variant::Single(0.0f), 1_i, E},
      {"top edge is fastest", E, E, 14.85373f, 0.0f, Variant::Single(0.0f), 1_i, E},
      {"last visible pixel", E, E, 14.85373f, 14.9609375f, Variant::Single(15555.8f), 1_i, E},
      {"left of the display while dragging", E, E, -1.0f, 2.0f, Variant::Single(-140.0f), 1_i, E},
      {"above and left while dragging", E, E, -1.0f, -2.0f, Variant::Single(140.0f), 1_i, E},
      // X × 70 is not rounded to a float before × Y: rounding it would give 1779.02356.
      {"intermediate held wide", E, E, 1.9993399381637573f, 12.711505889892578f, Variant::Single(1779.0234375f), 1_i, E},
      {"first step against an empty yyy", 1_i, E, 5.0f, 0.0f, Variant::Long(80000), 2_i, Variant::Single(0.0f)},
      {"up from an empty yyy", 1_i, E, 5.0f, -0.5f, Variant::Long(80000), -2_i, Variant::Single(-0.5f)},
      {"down", 1_i, Variant::Single(5.0f), 1.0f, 5.25f, Variant::Long(80000), 2_i, Variant::Single(5.25f)},
      {"sideways", 1_i, Variant::Single(5.0f), 9.0f, 5.0f, Variant::Long(80000), 2_i, Variant::Single(5.0f)},
      {"up", 1_i, Variant::Single(5.0f), 1.0f, 4.9609375f, Variant::Long(80000), -2_i, Variant::Single(4.9609375f)},
  };
  for (const auto& c : cases) {
    // Buttons and shift keys play no part.
    for (int b : {0, 1, 3}) {
      // Buttons 0, 1 and 3 pass shift values 0, 1 and 1. Every case must give the same result for
      // all three.
      const auto buttons = static_cast<std::int16_t>(b);
      forms::FakeRuntime rt;
      Form1 form(rt);
      form.nm = c.nm;
      form.yyy = c.yyy;
      form.k = start;
      form.n = 1_i;
      form.DisplayMouseMove(buttons, static_cast<std::int16_t>(buttons & 1), c.x, c.y);
      EXPECT_EQ(form.k.kind(), c.k.kind()) << c.what;
      // The kind is compared exactly and the value within 0.01. Exact bits are checked separately
      // in IntermediateProductIsExact.
      EXPECT_NEAR(form.k.Value(), c.k.Value(), 0.01) << c.what;
      EXPECT_TRUE(form.n.Identical(c.n)) << c.what;
      EXPECT_TRUE(form.yyy.Identical(c.yyyAfter)) << c.what;
    }
  }
}

TEST(TrackMouse, IntermediateProductIsExact) {
  forms::FakeRuntime rt;
  Form1 form(rt);
  // Identical compares kind and value exactly, unlike the 0.01 tolerance of the table above.
  form.DisplayMouseMove(0, 0, 1.9993399381637573f, 12.711505889892578f);
  EXPECT_TRUE(form.k.Identical(Variant::Single(1779.0234375f)));
}

TEST(TrackMouse, FloatingPointFaultIsARunTimeErrorAndKeepsTheDelay) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::max();
  // Each pair makes the product infinite, NaN or too large for a float: infinity times 0, or max
  // times 70 times 2, for example.
  const std::vector<std::pair<float, float>> faults = {{big, 2.0f}, {-big, big}, {inf, 1.0f}, {inf, 0.0f}, {nan, 1.0f}};
  for (const auto& [x, y] : faults) {
    PlayerRun run;
    // k is set to -1 in the same pump before the move. A k still at -1 afterwards shows the
    // faulting move stored nothing.
    run.rt.Call(AfterPass(1), [&run] { run.form.k = Variant::Long(-1); });
    run.rt.Move(AfterPass(1), x, y);
    ASSERT_EQ(run.RunPasses(3), Outcome::Raised) << x << ", " << y;
    EXPECT_EQ(run.rt.Error()->kind, forms::ErrorKind::FloatingPoint);
    EXPECT_TRUE(run.form.k.Identical(Variant::Long(-1)));
  }
}

TEST(TrackMouse, MovementDuringTheRunSetsTheNextPassesDelay) {
  PlayerRun run;
  std::vector<Variant> kAtPump;
  // Records k at every pump after the frames load, one entry per pass.
  run.rt.OnPump([&](int pump) {
    if (pump > kFillPumps) kAtPump.push_back(run.form.k);
  });
  run.rt.Move(AfterPass(1), 2.0f, 3.0f);
  ASSERT_EQ(run.RunPasses(3), Outcome::ScriptOver);
  ASSERT_EQ(kAtPump.size(), 3u);
  // The move queued at AfterPass(1) takes effect only at the next pump, which sees 420 = 70 × 2 ×
  // 3.
  EXPECT_TRUE(kAtPump[0].Identical(Variant::Long(1000000)));
  EXPECT_TRUE(kAtPump[1].Identical(Variant::Single(420.0f)));
}

// The handlers are called directly, with no run loop, so l and hl stay empty.
TEST(ToggleMouseMode, SavesOnEnteringAndPutsBackOnLeaving) {
  forms::FakeRuntime rt;
  Form1 form(rt);
  form.n = 1_i;
  form.m = 1_i;
  form.mm = 0_i;
  form.k = Variant::Single(300.0f);
  form.ToggleMouseMode();
  EXPECT_TRUE(form.nm.Identical(1_i));
  EXPECT_TRUE(form.n1.Identical(1_i) && form.m1.Identical(1_i) && form.mm1.Identical(0_i));
  EXPECT_TRUE(form.n.Identical(1_i) && form.m.Identical(1_i) && form.mm.Identical(0_i));  // copies only
  // A step-mode move at y 2 against an empty yyy sets n to 2 and k to Long 80000. n reading 1
  // after leaving shows it was restored from n1, while k is not restored.
  form.DisplayMouseMove(0, 0, 3.0f, 2.0f);
  form.ToggleMouseMode();
  EXPECT_TRUE(form.nm.Identical(0_i));
  EXPECT_TRUE(form.n.Identical(1_i) && form.m.Identical(1_i) && form.mm.Identical(0_i));
  EXPECT_TRUE(form.n1.Identical(1_i) && form.m1.Identical(1_i) && form.mm1.Identical(0_i));
  EXPECT_TRUE(form.k.Identical(Variant::Long(80000)));  // the click leaves the delay alone
  EXPECT_TRUE(form.l.IsEmpty() && form.hl.IsEmpty());
}

TEST(ToggleMouseMode, StepModeEndsARunThenStepsAndTheSecondClickRestoresIt) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Key(AfterPass(1), '-');                // running backward: 1 -> 17, 16, 15
  run.rt.Click(AfterPass(3));                   // still running at the old delay
  run.rt.Move(AfterPass(4), 2.0f, 1.0f);        // first step only stops the run
  run.rt.Move(AfterPass(5), 2.0f, 1.0f);        // level: forward
  run.rt.Move(AfterPass(6), 2.0f, 2.0f);        // down: forward
  run.rt.Move(AfterPass(7), 2.0f, 0.5f);        // several moves in one pump: the last decides,
  run.rt.Move(AfterPass(7), 2.0f, 1.5f);        // against the one before it: down, forward
  run.rt.Move(AfterPass(9), 2.0f, 0.25f);       // up: back
  run.rt.Click(AfterPass(10));                  // back to the saved backward run
  ASSERT_EQ(run.RunPasses(13), Outcome::ScriptOver);
  // Frames wrap within a lift: forward from 17 gives 0, and back from 0 gives 17. The second 0
  // comes from a pass with no move, where step mode holds still. After the second click the
  // backward run resumes from 17.
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 17, 16, 15, 15, 16, 17, 0, 0, 17, 16, 15, 14}));
  EXPECT_TRUE(run.form.nm.Identical(0_i));
}

// In the expected frames, pass 5 still advances because entering step mode does not stop the run
// before a move. The move at y 9 then steps back to 4 against the yyy of 10 kept from the first
// stint, and pass 7 holds at 4.
TEST(ToggleMouseMode, LaterEnteringComparesWithTheLastStepModeY) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Click(AfterPass(1));
  run.rt.Move(AfterPass(1), 1.0f, 10.0f);  // yyy = 10, steps forward
  run.rt.Click(AfterPass(2));              // leave: restores the initial run
  run.rt.Click(AfterPass(4));              // enter again
  run.rt.Move(AfterPass(5), 1.0f, 9.0f);   // below 10 in Y means up: back
  ASSERT_EQ(run.RunPasses(7), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3, 4, 5, 4, 4}));
}

// One step forward followed by a hold shows that the move's n = 2 replaced the key's n = 3.
TEST(ToggleMouseMode, KeyCommandInStepModeIsOverwrittenByTheNextMove) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Click(AfterPass(1));
  run.rt.Key(AfterPass(2), '+');
  run.rt.Move(AfterPass(2), 1.0f, 1.0f);  // replaces the "+" before the loop sees it
  ASSERT_EQ(run.RunPasses(4), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3, 3}));
}

// In both modes the run ends with the display cleared after frames 1 and 2, and the '+' queued in
// the same pump has no effect.
TEST(QuitOnDoubleClick, ClearsAndEndsInEitherMode) {
  for (bool stepMode : {false, true}) {
    PlayerRun run;
    run.NoDelayFrom(AfterPass(1));
    if (stepMode) run.rt.Click(AfterPass(1));
    run.rt.DblClick(AfterPass(2));
    run.rt.Key(AfterPass(2), '+');  // never handled
    ASSERT_EQ(run.RunPasses(5), Outcome::Ended);
    EXPECT_TRUE(run.rt.Cleared());
    EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2}));
  }
}

}  // namespace
}  // namespace player
