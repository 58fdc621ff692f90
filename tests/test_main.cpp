// Every test program's entry: GoogleTest's own, except that a test that did not run has failed.
#include <gtest/gtest.h>

namespace {

// GoogleTest reports the tests of a suite whose set-up failed, and a test that skips
// itself, as skipped, and ctest then counts them as not run: a check that cannot fail.
// Here they fail, after whatever stopped them has been printed.
class NoTestIsSkipped final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    // Still inside the test, so the failure is the test's own: GoogleTest calls the
    // listeners added last first when a test ends, before its printer reports the result.
    if (test.result()->Skipped()) ADD_FAILURE() << "the test did not run, and a test that cannot run fails";
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new NoTestIsSkipped);
  return RUN_ALL_TESTS();
}
