// The busy count: how many steps a delay makes for each kind of end value.
#include "player/busy_count.h"

#include <gtest/gtest.h>

namespace player {
namespace {

struct CountCase {
  Variant end;
  double steps;
};

TEST(BusyCount, MakesOneStepMoreThanTheWholePartOfItsEnd) {
  const CountCase cases[] = {
      {Variant::Long(-1), 0},
      {Variant::Single(-0.5f), 0},
      {0_i, 1},
      {Variant::Single(0.0f), 1},
      {Variant::Single(2.5f), 3},
      {Variant::Single(15555.8f), 15556},
      {Variant::Long(80000), 80001},
      {Variant::Long(1000000), 1000001},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountTo(c.end).Value(), c.steps) << "end " << c.end.Value();
  }
}

TEST(BusyCount, CounterLeavesSixteenBitsExactly) {
  const Variant counter = CountTo(Variant::Long(40000));
  EXPECT_EQ(counter.kind(), Variant::Kind::Long);
  EXPECT_EQ(counter.Value(), 40001);
}

}  // namespace
}  // namespace player
