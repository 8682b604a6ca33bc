// Easing curves: exact ends, and known points checked against the curves' closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/action/ease_actions.h"

namespace engine {
namespace {

// The curves as usually written: an exponentially decaying (or growing) sine of period p whose
// phase shift s = p / (2 pi) * asin(1) puts its peak where the curve meets 1.
double shift(double p) { return p / (2 * std::numbers::pi) * std::asin(1.0); }

double referenceOut(double t, double p) {
    return std::pow(2.0, -10 * t) * std::sin((t - shift(p)) * (2 * std::numbers::pi) / p) + 1;
}

double referenceIn(double t, double p) { return 1 - referenceOut(1 - t, p); }

double referenceInOut(double t, double p) {
    return t < 0.5 ? 0.5 * referenceIn(2 * t, p) : 0.5 + 0.5 * referenceOut(2 * t - 1, p);
}

double referenceQuadInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (float p : {0.1f, 0.3f, 0.45f, 0.6f, 1.0f}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(ease::elasticIn(0, p), 0.0f);
        EXPECT_EQ(ease::elasticIn(1, p), 1.0f);
        EXPECT_EQ(ease::elasticOut(0, p), 0.0f);
        EXPECT_EQ(ease::elasticOut(1, p), 1.0f);
        EXPECT_EQ(ease::elasticInOut(0, p), 0.0f);
        EXPECT_EQ(ease::elasticInOut(1, p), 1.0f);
    }
    EXPECT_EQ(ease::quadInOut(0), 0.0f);
    EXPECT_EQ(ease::quadInOut(1), 1.0f);
}

TEST(EaseTest, ElasticCurvesMatchTheirClosedFormsAtKnownPoints) {
    for (float p : {0.3f, 0.45f, 0.6f}) {
        for (float t : {0.25f, 0.5f, 0.75f}) {
            SCOPED_TRACE(testing::Message() << "period " << p << ", t " << t);
            EXPECT_NEAR(ease::elasticIn(t, p), referenceIn(t, p), 1e-6);
            EXPECT_NEAR(ease::elasticOut(t, p), referenceOut(t, p), 1e-6);
            EXPECT_NEAR(ease::elasticInOut(t, p), referenceInOut(t, p), 1e-6);
        }
    }
    // Worked by hand for period 0.3 at t = 0.5: the sine's argument is 17 pi / 6, whose sine is
    // one half, scaled by 2^-5; and the in-out curve passes through exactly one half.
    EXPECT_NEAR(ease::elasticOut(0.5f, 0.3f), 1.015625, 1e-6);
    EXPECT_NEAR(ease::elasticIn(0.5f, 0.3f), -0.015625, 1e-6);
    EXPECT_NEAR(ease::elasticInOut(0.5f, 0.3f), 0.5, 1e-6);
}

TEST(EaseTest, QuadraticInOutMatchesItsClosedForm) {
    for (float t : {0.25f, 0.5f, 0.75f, 0.1f, 0.9f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(ease::quadInOut(t), referenceQuadInOut(t), 1e-7);
    }
    EXPECT_EQ(ease::quadInOut(0.25f), 0.125f);
    EXPECT_EQ(ease::quadInOut(0.5f), 0.5f);
    EXPECT_EQ(ease::quadInOut(0.75f), 0.875f);
}

} // namespace
} // namespace engine
