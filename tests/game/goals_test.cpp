// The star rule and the curve a goal icon flies along.
#include "board/goals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(StarRule, BandEdges) {
  struct Case {
    int score, s1, s2, s3, stars;
  };
  const Case cases[] = {
      {999, 1000, 2000, 3000, 0},  {1000, 1000, 2000, 3000, 1}, {1999, 1000, 2000, 3000, 1},
      {2000, 1000, 2000, 3000, 2}, {2999, 1000, 2000, 3000, 2}, {3000, 1000, 2000, 3000, 3},
      // Thresholds out of order: the first band that matches, so from score2Star up it is 3.
      {2000, 1000, 2000, 1500, 3}, {1600, 1000, 2000, 1500, 1},
      {0, 0, 0, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(goals::StarsForScore(c.score, c.s1, c.s2, c.s3), c.stars)
        << c.score << " with " << c.s1 << "/" << c.s2 << "/" << c.s3;
}

TEST(FlightCurve, PassesItsKeysFlatAtTheEndsAndSmoothAtTheWaypoint) {
  const goals::HermiteCurve curve({{0.f, 1.f}, {0.2f, 3.f}, {0.4f, -2.f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 3.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), -2.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.7f), -2.f);  // held after the last key
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.f), 1.f);

  // Flat ends: the difference quotient at an end shrinks with the step, as it does where the slope is 0.
  auto fromStart = [&](float h) { return std::abs(curve.Evaluate(h) - curve.Evaluate(0)) / h; };
  auto intoEnd = [&](float h) { return std::abs(curve.Evaluate(0.4f) - curve.Evaluate(0.4f - h)) / h; };
  EXPECT_LT(fromStart(1e-4f), 0.2f * fromStart(1e-3f));
  EXPECT_LT(intoEnd(1e-4f), 0.2f * intoEnd(1e-3f));
  auto slope = [&](float t, float h) { return (curve.Evaluate(t + h) - curve.Evaluate(t - h)) / (2 * h); };
  const float h = 1e-3f;
  // The waypoint's slope is the mean of its two segments' slopes: (10 + -25) / 2.
  EXPECT_NEAR(curve.keys()[1].slope, -7.5f, 1e-4f);
  EXPECT_NEAR(slope(0.2f, h), -7.5f, 0.05f);
  // Hermite, not linear: a quarter of the way the curve has not yet reached the straight line's value.
  EXPECT_LT(curve.Evaluate(0.05f), 1.f + 0.25f * 2.f);
}

}  // namespace
