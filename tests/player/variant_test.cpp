// The variant number: kinds of results, empty as 0, remainder sign, comparisons across kinds.
#include "player/variant.h"

#include <gtest/gtest.h>

namespace player {
namespace {

using K = Variant::Kind;
// Default-constructed and so empty. The cases below depend on it staying distinct from Integer 0:
// it compares equal to 0_i, but Identical(0_i) is false.
const Variant E{};  // empty

// Each result is computed while the array is built, before any check runs. An operator that threw
// here would end the whole test rather than fail one case.
struct ArithCase {
  const char* what;
  Variant result;
  K kind;
  // A double holds every Integer, Long and Single result here exactly, including 2147483648, so
  // EXPECT_EQ can compare without a tolerance.
  double value;
};

TEST(Variant, ArithmeticKeepsTheRulesOfKinds) {
  const ArithCase cases[] = {
      {"empty + 1", E + 1_i, K::Integer, 1},
      {"1 + empty", 1_i + E, K::Integer, 1},
      {"empty + empty", E + E, K::Integer, 0},
      {"(empty + 1) Mod 18, the first pass", Mod(E + 1_i, 18_i), K::Integer, 1},
      {"17 + 1 - empty - empty", 17_i + 1_i - E - E, K::Integer, 18},
      {"18 * 2", 18_i * 2_i, K::Integer, 36},
      {"35 Mod 18", Mod(35_i, 18_i), K::Integer, 17},
      {"(empty + 1) Mod 2", Mod(E + 1_i, 2_i), K::Integer, 1},
      {"-7 Mod 3 takes the dividend's sign", Mod(-7_i, 3_i), K::Integer, -1},
      {"7 Mod -3 takes the dividend's sign", Mod(7_i, -3_i), K::Integer, 1},
      {"32767 + 1 leaves 16 bits", 32767_i + 1_i, K::Long, 32768},
      {"-32768 - 1 leaves 16 bits", -32767_i - 1_i - 1_i, K::Long, -32769},
      {"Long + Integer", Variant::Long(1000000) + 1_i, K::Long, 1000001},
      {"Single * Integer", Variant::Single(2.5f) * 2_i, K::Single, 5},
      {"Long overflow widens to Single", Variant::Long(2147483647) + 1_i, K::Single, 2147483648.0},
      {"5.5 Mod 2 rounds half to even first", Mod(Variant::Single(5.5f), 2_i), K::Long, 0},
  };
  // Kind and value are checked apart because the value alone cannot tell a widened result. For
  // example, 32767 + 1 is 32768 whether or not it became Long.
  for (const auto& c : cases) {
    EXPECT_EQ(c.result.kind(), c.kind) << c.what;
    EXPECT_EQ(c.result.Value(), c.value) << c.what;
  }
}

// Empty acts as 0 in every comparison, so Single(-0.5) >= E is false and Single(0.0) >= E is true.
TEST(Variant, ComparisonsAreByValueAndEmptyIsZero) {
  EXPECT_TRUE(E == 0_i);
  EXPECT_FALSE(E != 0_i);
  EXPECT_FALSE(E == -1_i);
  EXPECT_FALSE(E == 1_i);
  EXPECT_TRUE(Variant::Single(0.0f) >= E);
  EXPECT_FALSE(Variant::Single(-0.5f) >= E);
  EXPECT_TRUE(Variant::Long(420) == Variant::Single(420.0f));
  EXPECT_TRUE(Variant::Long(1000000) < Variant::Long(1000001));
  EXPECT_TRUE(2_i > 1_i);
  EXPECT_TRUE(0_i < 1_i);
}

TEST(Variant, CopiesKeepKindAndEmptyStaysEmpty) {
  Variant saved = E;
  EXPECT_TRUE(saved.IsEmpty());
  saved = Variant::Single(3.0f);
  Variant copy = saved;
  EXPECT_TRUE(copy.Identical(Variant::Single(3.0f)));
  // Identical also compares kind, so equal values of different kinds fail it.
  EXPECT_FALSE(copy.Identical(Variant::Long(3)));
  EXPECT_FALSE(E.Identical(0_i));
}

// Halves round to even: 2.5 gives 2 and 3.5 gives 4. This is the same rounding that makes 5.5 Mod
// 2 into 6 Mod 2, which is 0.
TEST(Variant, ConversionToLongKeepsWholeValues) {
  EXPECT_EQ((17_i + 18_i * 2_i).ToLong(), 53);
  EXPECT_EQ(Variant::Single(2.5f).ToLong(), 2);
  EXPECT_EQ(Variant::Single(3.5f).ToLong(), 4);
  EXPECT_EQ(E.ToLong(), 0);
}

// EXPECT_THROW checks the exception's type as well, so a different exception or none fails.
TEST(Variant, RemainderByZeroIsAnErrorNotACrash) {
  EXPECT_THROW(Mod(1_i, 0_i), std::domain_error);
}

}  // namespace
}  // namespace player
