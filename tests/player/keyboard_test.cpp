// The keyboard: the key table, the lift cycle of the space bar, and Esc.
#include <gtest/gtest.h>

#include <vector>

#include "player_run.h"

namespace player {
namespace {

using Outcome = forms::FakeRuntime::Outcome;

struct KeyCase {
  std::int16_t code;
  Variant n;  // what n holds after the key, from n = 1
};

TEST(HandleKey, KeyTableLeavesItsCommandAndIgnoresEverythingElse) {
  const KeyCase cases[] = {
      {'-', -1_i}, {'+', 3_i}, {',', 3_i}, {'/', -2_i}, {'*', 2_i}, {'.', 2_i},
      // Not in the table: letters, digits, Enter, Backspace, neighbours of the keys, other codes.
      {'a', 1_i}, {'Q', 1_i}, {'0', 1_i}, {'9', 1_i}, {13, 1_i}, {8, 1_i}, {'=', 1_i}, {'_', 1_i},
      {':', 1_i}, {0, 1_i}, {-1, 1_i}, {-32768, 1_i}, {static_cast<std::int16_t>(45 + 65536 / 2), 1_i},
  };
  for (const auto& c : cases) {
    forms::FakeRuntime rt;
    Form1 form(rt);
    form.n = 1_i;
    form.hl = 0_i;
    form.updo = 1_i;
    std::int16_t key = c.code;
    form.HandleKey(key);
    EXPECT_EQ(key, c.code) << "the handler changed the key code";
    EXPECT_TRUE(form.n.Identical(c.n)) << "key " << c.code;
    EXPECT_TRUE(form.hl.Identical(0_i)) << "key " << c.code;
    EXPECT_TRUE(form.l.IsEmpty() && form.m.IsEmpty() && form.mm.IsEmpty() && form.nm.IsEmpty());
  }
}

TEST(HandleKey, SpaceBarWalksTheLiftsBackAndForth) {
  struct Step {
    Variant hl, updo;
  };
  forms::FakeRuntime rt;
  Form1 form(rt);
  // From empty (while the frames load) the first press gives lift 0 going up.
  const std::vector<Step> expected = {{0_i, 1_i}, {1_i, 1_i}, {2_i, -1_i}, {1_i, -1_i},
                                      {0_i, 1_i}, {1_i, 1_i}, {2_i, -1_i}};
  for (const auto& step : expected) {
    std::int16_t space = ' ';
    form.HandleKey(space);
    EXPECT_TRUE(form.hl.Identical(step.hl) && form.updo.Identical(step.updo))
        << "hl " << form.hl.Value() << " updo " << form.updo.Value();
  }
  EXPECT_TRUE(form.n.IsEmpty() && form.l.IsEmpty() && form.m.IsEmpty() && form.mm.IsEmpty());
}

TEST(HandleKey, SpacePressesInOnePumpAddUpAndKeepThePosition) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Key(AfterPass(1), '-');
  run.rt.Keys(AfterPass(3), u"  ");  // lift 2 directly; lift 1 is never shown
  run.rt.Keys(AfterPass(5), u"  ");  // back to 0 through 1 within one pump
  ASSERT_EQ(run.RunPasses(7), Outcome::ScriptOver);
  // Backward run: 1, then 17 (two back), 16; lift 2 shows 15 and 14 of it; then lift 0.
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 17, 16, 36 + 15, 36 + 14, 13, 12}));
  EXPECT_TRUE(run.form.updo.Identical(1_i));
}

TEST(HandleKey, LastCommandKeyOfAPumpWins) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Keys(AfterPass(2), u"-/");
  ASSERT_EQ(run.RunPasses(4), Outcome::ScriptOver);
  // "/" from the initial run steps back once; the backward run never starts.
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 1, 1}));
}

TEST(HandleKey, EscClearsAndEndsAtOnce) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Keys(AfterPass(2), u"\x1b+");  // nothing after Esc is handled
  ASSERT_EQ(run.RunPasses(5), Outcome::Ended);
  EXPECT_TRUE(run.rt.Cleared());
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(run.form.n.Identical(1_i));
}

TEST(HandleKey, EscWhoseClearFailsIsARunTimeError) {
  PlayerRun run;
  run.rt.FailCls();
  run.rt.Key(AfterPass(1), 27);
  ASSERT_EQ(run.RunPasses(3), Outcome::Raised);
  EXPECT_EQ(run.rt.Error()->kind, forms::ErrorKind::FailedCall);
}

TEST(HandleKey, KeysActTheSameInMouseStepMode) {
  PlayerRun run;
  run.NoDelayFrom(AfterPass(1));
  run.rt.Click(AfterPass(1));
  run.rt.Key(AfterPass(2), '-');
  run.rt.Key(AfterPass(4), ' ');
  ASSERT_EQ(run.RunPasses(5), Outcome::ScriptOver);
  EXPECT_EQ(run.Frames(), (std::vector<int>{1, 2, 0, 17, 18 + 16}));
  EXPECT_TRUE(run.form.nm.Identical(1_i));
}

}  // namespace
}  // namespace player
