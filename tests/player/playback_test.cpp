// The start-up fill, the start values and the playback loop, pass by pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_run.h"

namespace player {
namespace {

using Outcome = forms::FakeRuntime::Outcome;
using K = Variant::Kind;

TEST(StartUp, ShowsFrameZeroFirstAndPumpsOnceAfterEachOtherFrame) {
  PlayerRun run;
  bool checkedFirstPump = false;
  run.rt.OnPump([&](int pump) {
    if (pump == 1) {
      checkedFirstPump = true;
      EXPECT_EQ(run.rt.Shown(), std::vector<int>{1});
      EXPECT_EQ(Form1TestAccess::Frame(run.form, 0), run.rt.Holder(1));
      EXPECT_EQ(Form1TestAccess::Frame(run.form, 1), run.rt.Holder(2));
      for (int f = 2; f < kFrameCount; ++f) EXPECT_EQ(Form1TestAccess::Frame(run.form, f), nullptr) << f;
    }
    // No start value is set while the frames load.
    if (pump <= kFillPumps) {
      EXPECT_TRUE(run.form.n.IsEmpty()) << pump;
    }
  });
  ASSERT_EQ(run.RunPasses(1), Outcome::ScriptOver);
  EXPECT_TRUE(checkedFirstPump);
  EXPECT_EQ(run.rt.ShowsBeforePump(kFillPumps), 1);      // only frame 0 during the fill
  EXPECT_EQ(run.rt.ShowsBeforePump(AfterPass(1)), 2);    // one show in the first pass
  for (int f = 0; f < kFrameCount; ++f) {
    EXPECT_EQ(Form1TestAccess::Frame(run.form, f), run.rt.Holder(f + 1)) << "frame " << f;
  }
}

TEST(StartUp, StartValuesAndNothingElse) {
  PlayerRun run;
  ASSERT_EQ(run.RunPasses(1), Outcome::ScriptOver);
  const Form1& f = run.form;
  EXPECT_TRUE(f.n.Identical(1_i));
  EXPECT_TRUE(f.k.Identical(Variant::Long(1000000)));
  EXPECT_TRUE(f.hl.Identical(0_i));
  EXPECT_TRUE(f.updo.Identical(1_i));
  EXPECT_TRUE(f.l.Identical(1_i));  // the first pass turned the empty l into 1
  for (const Variant* v : {&f.m, &f.mm, &f.nn, &f.m1, &f.mm1, &f.n1, &f.st, &f.ke, &f.ke1, &f.nm, &f.nmm, &f.yyy}) {
    EXPECT_TRUE(v->IsEmpty());
  }
}

TEST(Playback, WithoutInputRunsForwardAndWrapsWithinTheLift) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  ASSERT_EQ(run.RunPasses(20), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2}));
}

TEST(Playback, WorkedSequenceOfTwelvePasses) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Key(AfterPass(3), '-');
  run.rt.Key(AfterPass(7), '/');
  run.rt.Key(AfterPass(8), '/');
  run.rt.Key(AfterPass(9), '*');
  run.rt.Key(AfterPass(10), '+');
  ASSERT_EQ(run.RunPasses(12), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3, 1, 0, 17, 16, 16, 15, 16, 0, 1}));
  EXPECT_TRUE(run.form.n.Identical(1_i));
  EXPECT_TRUE(run.form.m.Identical(0_i));
  EXPECT_TRUE(run.form.mm.Identical(1_i));
}

// Net move of l in the pass that applies a command, and in the pass after it,
// from each state the loop can be in.
struct NetCase {
  const char* state;
  char16_t setup;    // key that puts the loop in the state, 0 for the initial run
  char16_t command;  // 0 for none
  int applied;       // move in the applying pass
  int after;         // move in the pass after it
};

int Wrap(int d) { return ((d % 18) + 18 + 9) % 18 - 9; }

TEST(Playback, NetChangeOfEveryCommandFromEveryState) {
  const NetCase cases[] = {
      {"initial run", 0, '-', -2, -1},  {"initial run", 0, '+', 2, 1},  {"initial run", 0, '/', -1, 0},
      {"initial run", 0, '*', 1, 0},    {"initial run", 0, 0, 1, 1},
      {"forward", '+', '-', -2, -1},    {"forward", '+', '+', 2, 1},    {"forward", '+', '/', 0, 0},
      {"forward", '+', '*', 0, 0},      {"forward", '+', 0, 1, 1},
      {"backward", '-', '-', -2, -1},   {"backward", '-', '+', 2, 1},   {"backward", '-', '/', 0, 0},
      {"backward", '-', '*', 0, 0},     {"backward", '-', 0, -1, -1},
      {"stopped", '/', '-', -2, -1},    {"stopped", '/', '+', 2, 1},    {"stopped", '/', '/', -1, 0},
      {"stopped", '/', '*', 1, 0},      {"stopped", '/', 0, 0, 0},
  };
  for (const auto& c : cases) {
    PlayerRun run;
    run.NoDelayFrom(AfterPass(1));
    if (c.setup != 0) run.rt.Key(AfterPass(1), static_cast<std::int16_t>(c.setup));
    if (c.command != 0) run.rt.Key(AfterPass(3), static_cast<std::int16_t>(c.command));
    ASSERT_EQ(run.RunPasses(5), Outcome::ScriptOver);
    const std::string what = std::string(c.state) + ", command " + (c.command ? std::string(1, char(c.command)) : "none");
    EXPECT_EQ(Wrap(run.FrameOfPass(4) - run.FrameOfPass(3)), c.applied) << what;
    EXPECT_EQ(Wrap(run.FrameOfPass(5) - run.FrameOfPass(4)), c.after) << what;
  }
}

// Wrapping at either end of the cycle: the loop is put at l with a run state,
// a key is pressed, and the next pass must show `shows`.
struct WrapCase {
  const char* what;
  int l;
  int n, m, mm;
  char16_t key;  // 0 for none
  int shows;
};

TEST(Playback, WrapsAtBothEndsOfTheCycle) {
  const WrapCase cases[] = {
      {"running backward from 0", 0, 1, 1, 0, 0, 17},
      {"running forward from 17", 17, 1, 0, 1, 0, 0},
      {"\"-\" at 0", 0, 1, 0, 1, '-', 16},
      {"\"+\" at 17", 17, 1, 0, 1, '+', 1},
      {"\",\" at 17", 17, 0, 0, 0, ',', 1},
      {"\"/\" stopped at 0", 0, 0, 0, 0, '/', 17},
      {"\"*\" stopped at 17", 17, 0, 0, 0, '*', 0},
      {"\".\" stopped at 17", 17, 0, 0, 0, '.', 0},
  };
  for (const auto& c : cases) {
    PlayerRun run;
    run.NoDelayFrom(AfterPass(1));
    run.rt.Call(AfterPass(1), [&run, &c] {
      run.form.l = Variant::Integer(static_cast<std::int16_t>(c.l));
      run.form.n = Variant::Integer(static_cast<std::int16_t>(c.n));
      run.form.m = Variant::Integer(static_cast<std::int16_t>(c.m));
      run.form.mm = Variant::Integer(static_cast<std::int16_t>(c.mm));
    });
    if (c.key != 0) run.rt.Key(AfterPass(1), static_cast<std::int16_t>(c.key));
    ASSERT_EQ(run.RunPasses(2), Outcome::ScriptOver);
    EXPECT_EQ(run.FrameOfPass(2), c.shows) << c.what;
  }
}

TEST(Playback, StaysInItsLiftWhenWrapping) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Call(AfterPass(1), [&run] {
    run.form.hl = 1_i;
    run.form.l = 16_i;
  });
  ASSERT_EQ(run.RunPasses(4), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 35, 18, 19}));
}

TEST(Playback, OnlyTheLastCommandOfAPumpCounts) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Keys(AfterPass(2), u"-.");
  ASSERT_EQ(run.RunPasses(4), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3, 3}));  // "." steps once from the initial run
}

TEST(Playback, BadFrameIndexEndsWithAnErrorAndShowsNothingMore) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Call(AfterPass(1), [&run] { run.form.hl = 3_i; });
  ASSERT_EQ(run.RunPasses(5), Outcome::Raised);
  EXPECT_EQ(run.rt.Error()->kind, forms::ErrorKind::BadIndex);
  EXPECT_NE(run.rt.Error()->message.find("56"), std::string::npos) << run.rt.Error()->message;
  EXPECT_EQ(run.rt.Shown().size(), 2u);
}

TEST(Playback, DisplayFailureIsARunTimeError) {
  for (int failingShow : {1, 3}) {  // frame 0 during the fill; the second pass
    PlayerRun run;
    run.NoDelayFrom(AfterPass(1));
    run.rt.FailShowCall(failingShow);
    ASSERT_EQ(run.RunPasses(5), Outcome::Raised) << failingShow;
    EXPECT_EQ(run.rt.Error()->kind, forms::ErrorKind::FailedCall);
    EXPECT_EQ(static_cast<int>(run.rt.Shown().size()), failingShow - 1);
  }
}

// Input while the frames load: what stays and what the start values replace.
TEST(InputDuringFill, EscOrDoubleClickEndsAtOnceWithTheCachePartlyFilled) {
  for (bool doubleClick : {false, true}) {
    PlayerRun run;
    if (doubleClick) {
      run.rt.DblClick(10);
    } else {
      run.rt.Key(10, 27);
    }
    ASSERT_EQ(run.RunPasses(3), Outcome::Ended);
    EXPECT_TRUE(run.rt.Cleared());
    EXPECT_EQ(run.rt.Pumps(), 10);
    EXPECT_EQ(run.rt.Shown(), std::vector<int>{1});
    EXPECT_EQ(Form1TestAccess::Frame(run.form, 10), run.rt.Holder(11));
    EXPECT_EQ(Form1TestAccess::Frame(run.form, 11), nullptr);
    EXPECT_TRUE(run.form.n.IsEmpty());
  }
}

TEST(InputDuringFill, CommandsSpaceAndSpeedLeaveNoTrace) {
  PlayerRun run;
  run.rt.Keys(3, u"- +/");
  run.rt.Move(4, 2.0f, 3.0f);
  run.rt.Keys(53, u"  *");
  bool sawStart = false;
  run.rt.OnPump([&](int pump) {
    if (pump == AfterPass(1)) {
      sawStart = true;
      EXPECT_TRUE(run.form.k.Identical(Variant::Long(1000000)));
    }
  });
  run.NoDelayFrom(AfterPass(1));
  ASSERT_EQ(run.RunPasses(3), Outcome::ScriptOver);
  EXPECT_TRUE(sawStart);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3}));
}

TEST(InputDuringFill, ClickLeavesMouseStepOnYetTheLoopRunsUntilAMove) {
  PlayerRun run;
  run.rt.Click(5);
  run.rt.Move(6, 1.0f, 4.0f);  // mouse-step move during the fill: its Y stays
  run.NoDelayFrom(AfterPass(1));
  run.rt.Move(AfterPass(3), 1.0f, 3.0f);  // up from 4: steps back
  ASSERT_EQ(run.RunPasses(5), Outcome::ScriptOver);
  EXPECT_TRUE(run.form.nm.Identical(1_i));
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 3, 2, 2}));
}

TEST(InputDuringFill, SavedCommandIsCarriedOutWhenMouseStepModeEnds) {
  PlayerRun run;
  run.rt.Key(4, '-');
  run.rt.Click(5);  // saves n = -1
  run.NoDelayFrom(AfterPass(1));
  run.rt.Click(AfterPass(2));  // puts n = -1 back
  ASSERT_EQ(run.RunPasses(5), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 0, 17, 16}));
}

TEST(InputDuringFill, SavedEmptyCommandLeavesPlaybackStandingStill) {
  PlayerRun run;
  run.rt.Click(5);  // saves the empty n
  run.NoDelayFrom(AfterPass(1));
  run.rt.Click(AfterPass(2));
  run.rt.Key(AfterPass(5), '*');  // a command still acts as from the stopped state
  ASSERT_EQ(run.RunPasses(7), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 2, 2, 2, 3, 3}));
  EXPECT_TRUE(run.form.n.Identical(0_i));
}

}  // namespace
}  // namespace player
