// Long random input runs: whatever the user does, the state stays in range and the right frame is shown.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "player_run.h"

namespace player {
namespace {

using Outcome = forms::FakeRuntime::Outcome;

bool In(const Variant& v, int lo, int hi) {
  return !v.IsEmpty() && v.kind() == Variant::Kind::Integer && v.Value() >= lo && v.Value() <= hi;
}

// Checks every invariant of the playback state at one pump, with the frame the
// pass before it showed.
void CheckInvariants(const Form1& f, int pump, int shownFrame) {
  SCOPED_TRACE("pump " + std::to_string(pump));
  const bool bothRunMarkers = f.m == 1_i && f.mm == 1_i;
  EXPECT_FALSE(bothRunMarkers);
  EXPECT_TRUE(f.m.IsEmpty() || In(f.m, 0, 1));
  EXPECT_TRUE(f.mm.IsEmpty() || In(f.mm, 0, 1));
  EXPECT_EQ(f.m.IsEmpty(), f.mm.IsEmpty());
  EXPECT_TRUE(f.m1.IsEmpty() == f.mm1.IsEmpty() && !(f.m1 == 1_i && f.mm1 == 1_i));
  EXPECT_TRUE(f.n.IsEmpty() || In(f.n, -2, 3));
  EXPECT_TRUE(f.nm.IsEmpty() || In(f.nm, 0, 1));
  for (const Variant* unused : {&f.nn, &f.st, &f.ke, &f.ke1, &f.nmm}) EXPECT_TRUE(unused->IsEmpty());
  if (pump <= kFillPumps) {
    EXPECT_TRUE(f.l.IsEmpty());
    return;
  }
  ASSERT_TRUE(In(f.l, 0, 17));
  ASSERT_TRUE(In(f.hl, 0, 2));
  EXPECT_TRUE(In(f.updo, -1, 1) && f.updo != 0_i);
  // Lift and step go round one cycle only: (0, 1), (1, 1), (2, -1), (1, -1).
  EXPECT_TRUE((f.hl == 0_i && f.updo == 1_i) || f.hl == 1_i || (f.hl == 2_i && f.updo == -1_i));
  // No handler has run since the pass, so what it showed is l + 18 × hl.
  EXPECT_EQ(shownFrame, static_cast<int>(f.l.Value() + kFramesPerLift * f.hl.Value()));
}

TEST(Invariants, HoldOverLongRandomInput) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    PlayerRun run;
    constexpr int kPasses = 1500;
    const std::u16string keys = u"-+,/*. -+,/*. aZ9\r\x08";
    std::uniform_int_distribution<int> what(0, 9);
    std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1);
    std::uniform_real_distribution<float> x(-0.5f, 14.88f);
    std::uniform_real_distribution<float> y(-0.5f, 15.0f);
    for (int pump = 1; pump <= AfterPass(kPasses); ++pump) {
      const int inputs = what(rng) < 5 ? 0 : what(rng) % 4;
      for (int i = 0; i < inputs; ++i) {
        switch (what(rng)) {
          case 0: case 1: case 2: case 3: case 4:
            run.rt.Key(pump, static_cast<std::int16_t>(keys[key(rng)]));
            break;
          case 5: case 6:
            run.rt.Click(pump);
            break;
          default:
            // Low in the display, so normal-mode delays stay short.
            run.rt.Move(pump, x(rng) / 8, y(rng));
            break;
        }
      }
    }
    run.NoDelayFrom(AfterPass(1));
    int checked = 0;
    run.rt.OnPump([&](int pump) {
      const auto& shown = run.rt.Shown();
      CheckInvariants(run.form, pump, shown.back() - 1);
      ++checked;
    });
    ASSERT_EQ(run.RunPasses(kPasses), Outcome::ScriptOver);
    EXPECT_EQ(checked, AfterPass(kPasses));
    // Every pass showed a frame, and only frames that exist.
    for (int holder : run.rt.Shown()) ASSERT_TRUE(holder >= 1 && holder <= kFrameCount);
  }
}

}  // namespace
}  // namespace player
