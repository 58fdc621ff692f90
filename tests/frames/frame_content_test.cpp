// What the 54 committed frames show, as far as pixels can tell it; regions come from the scene's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "forms/definition/definition.h"
#include "jpeg_segments.h"
#include "scene_geometry.h"

namespace frames_test {
namespace {

using Picture = std::vector<std::uint8_t>;  // 512 x 384 RGB, top row first

constexpr int kLifts = 3;
constexpr int kPositions = 18;
// Mean difference per sample that decoding noise alone stays under: equal renders encode to
// equal blocks, so only blocks shared with a changed neighbour differ at all.
constexpr double kSameWithinNoise = 1.0;

class FrameContent : public ::testing::Test {
 protected:
  // All 54 are decoded once for the whole suite.
  static void SetUpTestSuite() {
    geometry_ = SceneGeometry::Load(SCENE_GEOMETRY);
    frames_.clear();
    for (int number = 1; number <= kLifts * kPositions; ++number) {
      const auto file = ReadFile(std::string(FRAMES_DIR) + "/Image" + std::to_string(number) + ".jpg");
      std::string error;
      const std::optional<forms::Image> picture = forms::definition::DecodeJpeg(file, error);
      const bool ok = picture && picture->width == kWidth && picture->height == kHeight;
      frames_.push_back(ok ? picture->pixels : Picture{});
    }
  }
  static void TearDownTestSuite() { frames_.clear(); }
  void SetUp() override {
    for (std::size_t f = 0; f < frames_.size(); ++f)
      ASSERT_FALSE(frames_[f].empty()) << "Image" << f + 1 << " is missing or does not decode";
  }

  static const Picture& Frame(int lift, int position) {
    return frames_[static_cast<std::size_t>(lift * kPositions + position)];
  }
  static const SceneGeometry& G() { return *geometry_; }

  // Regions are the projections of scene boxes round the parts; the added margins make room for
  // what stands out of a part (nuts, bosses, a block on the selector) without taking in a neighbour.

  // The lever with its adjusters and the tops of the rods, at rest.
  static PixelBox LeverBox() {
    const Vec3 pivot = G().Vector("PivotCentre");
    const double half = G().Number("LeverHalfHeight"), depth = G().Number("LeverHalfDepth") + 0.15;
    return G().ProjectBox(
        {G().Number("LeverLeftX") - 0.3, pivot.y - half - G().Number("FootDrop") - G().Number("FootRadius"), -depth},
        {pivot.x + G().Number("SleeveRadius"), pivot.y + half + G().Number("AdjusterHeadHeight"), depth});
  }
  // The two adjusters on the lever's left end, at rest.
  static PixelBox AdjusterBox() {
    const Vec3 pivot = G().Vector("PivotCentre");
    const double half = G().Number("LeverHalfHeight");
    return G().ProjectBox(
        {G().Number("AdjusterLeftX") - 0.35, pivot.y - half - G().Number("FootDrop") - G().Number("FootRadius"), -0.35},
        {G().Number("AdjusterRightX") + 0.35, pivot.y + half + G().Number("AdjusterHeadHeight"), 0.35});
  }
  // The shaped section of the selector shaft, with room for a block standing out of it.
  static PixelBox SectionBox() {
    const double y = G().Number("ShaftAxisY"), z = G().Number("ShaftAxisZ"), r = G().Number("ShaftRadius") + 0.35;
    return G().ProjectBox({G().Number("SectionLeftX"), y - r, z - r}, {G().Number("SectionRightX"), y + r, z + r});
  }
  // The upper half of the drum, clear of the follower roller under it.
  static PixelBox DrumTopBox() {
    const Vec3 c = G().Vector("DrumCentre");
    const double r = G().Number("DrumRadius");
    return G().ProjectBox({c.x - r, c.y, G().Number("DrumFrontZ")}, {c.x + r, c.y + r, G().Number("DrumBackZ")});
  }

  static double MeanDiff(const Picture& a, const Picture& b, const PixelBox& box) {
    long sum = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left * 3; x < box.right * 3; ++x) {
        const auto i = static_cast<std::size_t>(y * kWidth * 3 + x);
        sum += std::abs(a[i] - b[i]);
      }
    return static_cast<double>(sum) / (box.Width() * box.Height() * 3);
  }

  // How many rows down the content of `box` in `rest` has moved in `moved`: the shift that matches best.
  static int DownwardShift(const Picture& rest, const Picture& moved, const PixelBox& box) {
    int best_shift = 0;
    double best = 1e18;
    for (int shift = 0; shift <= box.Height() && box.bottom + shift <= kHeight; ++shift) {
      long sum = 0;
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left * 3; x < box.right * 3; ++x)
          sum += std::abs(rest[static_cast<std::size_t>(y * kWidth * 3 + x)] -
                          moved[static_cast<std::size_t>((y + shift) * kWidth * 3 + x)]);
      if (static_cast<double>(sum) < best) {
        best = static_cast<double>(sum);
        best_shift = shift;
      }
    }
    return best_shift;
  }

  // The angle in degrees, counter-clockwise as seen, by which the drum's face turned from `from`
  // to `to`: the turn that best maps points of the face in one picture onto the other. Points are
  // taken on the face itself and projected, so the camera's slant does not bias the answer.
  static int DrumTurn(const Picture& from, const Picture& to) {
    static const std::vector<std::array<std::size_t, 360>> rings = [] {
      const Vec3 c = G().Vector("DrumCentre");
      const double r = G().Number("DrumRadius"), z = G().Number("DrumFrontZ");
      std::vector<std::array<std::size_t, 360>> result;
      for (double radius = 0.4 * r; radius <= 0.95 * r; radius += 0.05 * r) {
        std::array<std::size_t, 360> ring{};
        for (int degree = 0; degree < 360; ++degree) {
          const double a = degree * std::numbers::pi / 180;
          const Vec3 s = G().Project({c.x + radius * std::cos(a), c.y + radius * std::sin(a), z});
          const int x = std::clamp(static_cast<int>(s.x), 0, kWidth - 1);
          const int y = std::clamp(static_cast<int>(s.y), 0, kHeight - 1);
          ring[static_cast<std::size_t>(degree)] = static_cast<std::size_t>((y * kWidth + x) * 3);
        }
        result.push_back(ring);
      }
      return result;
    }();
    auto level = [](const Picture& p, std::size_t i) { return p[i] + p[i + 1] + p[i + 2]; };
    int best_turn = 0;
    long best = -1;
    for (int turn = -45; turn <= 45; ++turn) {
      long sum = 0;
      for (const auto& ring : rings)
        for (int degree = 0; degree < 360; degree += 2)
          sum += std::abs(level(from, ring[static_cast<std::size_t>(degree)]) -
                          level(to, ring[static_cast<std::size_t>((degree + turn + 360) % 360)]));
      if (best < 0 || sum < best) {
        best = sum;
        best_turn = turn;
      }
    }
    return best_turn;
  }

  static inline std::optional<SceneGeometry> geometry_;
  static inline std::vector<Picture> frames_;  // frame f at index f; empty where it failed to decode
};

TEST_F(FrameContent, NoTwoFramesAreAlike) {
  // Frames of two lifts at one position differ only in the selector's section, a small area; still
  // each pair must differ visibly, in far more samples than decoding noise could touch.
  for (std::size_t a = 0; a < frames_.size(); ++a)
    for (std::size_t b = a + 1; b < frames_.size(); ++b) {
      int visible = 0;
      for (std::size_t i = 0; i < frames_[a].size(); ++i) visible += std::abs(frames_[a][i] - frames_[b][i]) > 24;
      EXPECT_GE(visible, 1000) << "Image" << a + 1 << " and Image" << b + 1;
    }
}

TEST_F(FrameContent, BackgroundIsBlackAlongTheBorderExceptWhereRodsAndShaftLeaveThePicture) {
  // Spans of the border that parts are meant to cross: the rods at the bottom, the shaft at the left.
  const double pivot_y = G().Vector("PivotCentre").y;
  const PixelBox rods = G().ProjectBox({G().Number("AdjusterLeftX") - 0.6, pivot_y - 30, -0.6},
                                       {G().Number("AdjusterRightX") + 0.6, pivot_y, 0.6}, 16);
  const double y = G().Number("ShaftAxisY"), z = G().Number("ShaftAxisZ"), r = G().Number("ShaftRadius") + 0.2;
  const PixelBox shaft =
      G().ProjectBox({G().Number("ShaftLeftX"), y - r, z - r}, {G().Number("SectionLeftX"), y + r, z + r}, 16);
  auto inside = [](const PixelBox& b, int x, int yy) {
    return x >= b.left && x < b.right && yy >= b.top && yy < b.bottom;
  };

  for (int f = 0; f < kLifts * kPositions; ++f) {
    const Picture& p = frames_[static_cast<std::size_t>(f)];
    int bright_rod = 0, bright_shaft = 0, lit_elsewhere = 0;
    for (int yy = 0; yy < kHeight; ++yy)
      for (int x = 0; x < kWidth; ++x) {
        if (x >= 3 && x < kWidth - 3 && yy >= 3 && yy < kHeight - 3) continue;
        const auto i = static_cast<std::size_t>((yy * kWidth + x) * 3);
        const int level = std::max({p[i], p[i + 1], p[i + 2]});
        if (inside(rods, x, yy)) {
          bright_rod += yy == kHeight - 1 && level > 40;
        } else if (inside(shaft, x, yy)) {
          bright_shaft += x == 0 && level > 40;
        } else {
          lit_elsewhere += level > 20;
        }
      }
    EXPECT_EQ(lit_elsewhere, 0) << "Image" << f + 1;
    EXPECT_GT(bright_rod, 0) << "Image" << f + 1 << ": the rods should run out at the bottom";
    EXPECT_GT(bright_shaft, 0) << "Image" << f + 1 << ": the shaft should run out at the left";
  }
}

TEST_F(FrameContent, OverTheDwellTheLeverStandsStillAndAlikeInAllLifts) {
  const PixelBox lever = LeverBox();
  for (int position = 0; position <= 9; ++position)
    for (int lift = 0; lift < kLifts; ++lift) {
      EXPECT_LT(MeanDiff(Frame(0, 0), Frame(lift, position), lever), kSameWithinNoise)
          << "lift " << lift << " position " << position;
    }
}

TEST_F(FrameContent, LeverSwingsDeepestInLiftZeroLessInLiftOneLeastInLiftTwo) {
  const PixelBox adjusters = AdjusterBox();
  for (int position : {13, 14}) {
    std::array<int, kLifts> shift{};
    for (int lift = 0; lift < kLifts; ++lift)
      shift[static_cast<std::size_t>(lift)] = DownwardShift(Frame(lift, 0), Frame(lift, position), adjusters);
    SCOPED_TRACE("position " + std::to_string(position) + ": shifts " + std::to_string(shift[0]) + ", " +
                 std::to_string(shift[1]) + ", " + std::to_string(shift[2]));
    EXPECT_GT(shift[0], shift[1]);
    EXPECT_GT(shift[1], shift[2]);
    EXPECT_GT(shift[2], 0);
  }
}

TEST_F(FrameContent, LeverGoesDownAndComesBackOverTheSwing) {
  // Down over 10 ... 13, held over 13 and 14, up again over 15 ... 17, almost at rest at 17.
  const PixelBox adjusters = AdjusterBox();
  const Picture& rest = Frame(0, 0);
  std::vector<int> shift;
  for (int position = 0; position < kPositions; ++position) shift.push_back(DownwardShift(rest, Frame(0, position), adjusters));
  const auto at = [&](int position) { return shift.at(static_cast<std::size_t>(position)); };
  for (int position = 10; position < 13; ++position) EXPECT_LT(at(position), at(position + 1)) << position;
  EXPECT_EQ(at(13), at(14));
  for (int position = 14; position < 17; ++position) EXPECT_GT(at(position), at(position + 1)) << position;
  EXPECT_GT(at(17), 0);
  EXPECT_LT(at(17) * 4, at(13));
}

TEST_F(FrameContent, SelectorSectionDiffersBetweenLiftsAndStaysStillWithinOne) {
  const PixelBox section = SectionBox();
  for (int a = 0; a < kLifts; ++a)
    for (int b = a + 1; b < kLifts; ++b)
      EXPECT_GT(MeanDiff(Frame(a, 0), Frame(b, 0), section), 6.0) << "lifts " << a << " and " << b;
  for (int lift = 0; lift < kLifts; ++lift)
    for (int position = 1; position < kPositions; ++position)
      EXPECT_LT(MeanDiff(Frame(lift, 0), Frame(lift, position), section), kSameWithinNoise)
          << "lift " << lift << " position " << position;
}

TEST_F(FrameContent, DrumStandsAtTheSameAngleInAllLifts) {
  const PixelBox drum = DrumTopBox();
  for (int position = 0; position < kPositions; ++position)
    for (int lift = 1; lift < kLifts; ++lift)
      EXPECT_LT(MeanDiff(Frame(0, position), Frame(lift, position), drum), kSameWithinNoise)
          << "lift " << lift << " position " << position;
}

TEST_F(FrameContent, DrumTurnsTwentyDegreesCounterClockwiseEveryStepWrapIncluded) {
  for (int lift = 0; lift < kLifts; ++lift)
    for (int position = 0; position < kPositions; ++position) {
      const int next = (position + 1) % kPositions;
      EXPECT_NEAR(DrumTurn(Frame(lift, position), Frame(lift, next)), 20, 2)
          << "lift " << lift << " from position " << position << " to " << next;
    }
}

TEST_F(FrameContent, WrapFromSeventeenToZeroIsNoLargerThanAnOrdinaryStep) {
  const PixelBox whole{0, 0, kWidth, kHeight};
  for (int lift = 0; lift < kLifts; ++lift) {
    double largest_step = 0;
    for (int position = 0; position < kPositions - 1; ++position)
      largest_step = std::max(largest_step, MeanDiff(Frame(lift, position), Frame(lift, position + 1), whole));
    EXPECT_LE(MeanDiff(Frame(lift, 17), Frame(lift, 0), whole), largest_step) << "lift " << lift;
  }
}

}  // namespace
}  // namespace frames_test
