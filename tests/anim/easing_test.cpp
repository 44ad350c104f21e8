/*
 * Checks Ease, which maps a progress t and a start/target pair to an eased value for a numbered
 * curve type. The values are checked against a table of points from 0 to 1000 and at both ends of
 * every curve. They are also checked on edge inputs: unknown type numbers, progress just or far
 * outside [0,1], AngleLinear's shorter-way rule, and Shake's independence from the start. Types
 * reach Ease as plain ints, so the integer interface is pinned down too. The last test calls
 * BounceOut and BounceIn directly, whose argument order puts t last.
 */
#include "anim/easing.h"

#include <gtest/gtest.h>

#include <climits>

namespace korvane::anim {
namespace {

using enum EasingType;

// One tabulated point; the type is cast to int when it is passed to Ease.
struct Case {
    EasingType type;
    double t;
    double expected;  // start 0, target 1000
};

// Listed to six decimals.
constexpr double kSixDecimals = 1e-6;

// Worked rows: QuadIn at 0.5 gives 0.5² × 1000 = 250, CubicOut at 0.25 gives (1 − 0.75³) × 1000 =
// (1 − 0.421875) × 1000 = 578.125, and ExpoIn at 0.5 gives 1000 × 2^(10·(0.5 − 1)) = 31.25.
TEST(Ease, ListedValuesFromZeroToThousand) {
    const Case cases[] = {
        {QuadIn, 0.5, 250},
        {QuadOut, 0.5, 750},
        {QuadInOut, 0.5, 500},
        {SineIn, 0.5, 292.893219},
        {ExpoIn, 0.5, 31.25},
        {BounceIn, 0.5, 234.375},
        {BounceOut, 0.5, 765.625},
        {BackIn, 0.5, -87.6975},
        {BackOut, 0.5, 1087.6975},
        {ElasticIn, 0.5, -15.625},
        {ElasticOut, 0.5, 1015.625},
        {ElasticInOut, 0.5, 500},
        {Spring, 0.5, 1051.015802},
        {Shake, 0.5, -27.063294},
        {BackInOut, 0.25, -99.681844},
        {CubicOut, 0.25, 578.125},
        {CircIn, 0.25, 31.754163},
        {AngleLinear, 0.5, 320},
        {AngleLinear, 1, 640},
        // The bounce's later segments, across its breakpoints.
        {BounceOut, 0.2, 302.5},
        {BounceOut, 0.8, 940},
        {BounceOut, 0.95, 984.53125},
        // Every curve on both sides of 0.5, where the in-out curves switch formula.
        {QuadIn, 0.3, 90},
        {QuadIn, 0.7, 490},
        {QuadOut, 0.3, 510},
        {QuadOut, 0.7, 910},
        {QuadInOut, 0.3, 180},
        {QuadInOut, 0.7, 820},
        {CubicIn, 0.3, 27},
        {CubicIn, 0.7, 343},
        {CubicOut, 0.3, 657},
        {CubicOut, 0.7, 973},
        {CubicInOut, 0.3, 108},
        {CubicInOut, 0.7, 892},
        {QuartIn, 0.3, 8.1},
        {QuartIn, 0.7, 240.1},
        {QuartOut, 0.3, 759.9},
        {QuartOut, 0.7, 991.9},
        {QuartInOut, 0.3, 64.8},
        {QuartInOut, 0.7, 935.2},
        {QuintIn, 0.3, 2.43},
        {QuintIn, 0.7, 168.07},
        {QuintOut, 0.3, 831.93},
        {QuintOut, 0.7, 997.57},
        {QuintInOut, 0.3, 38.88},
        {QuintInOut, 0.7, 961.12},
        {SineIn, 0.3, 108.993476},
        {SineIn, 0.7, 546.0095},
        {SineOut, 0.3, 453.9905},
        {SineOut, 0.7, 891.006524},
        {SineInOut, 0.3, 206.107374},
        {SineInOut, 0.7, 793.892626},
        {ExpoIn, 0.3, 7.8125},
        {ExpoIn, 0.7, 125},
        {ExpoOut, 0.3, 875},
        {ExpoOut, 0.7, 992.1875},
        {ExpoInOut, 0.3, 31.25},
        {ExpoInOut, 0.7, 968.75},
        {CircIn, 0.3, 46.060799},
        {CircIn, 0.7, 285.857157},
        {CircOut, 0.3, 714.142843},
        {CircOut, 0.7, 953.939201},
        {CircInOut, 0.3, 100},
        {CircInOut, 0.7, 900},
        {BounceIn, 0.3, 69.375},
        {BounceIn, 0.7, 319.375},
        {BounceOut, 0.3, 680.625},
        {BounceOut, 0.7, 930.625},
        {BounceInOut, 0.3, 45},
        {BounceInOut, 0.7, 955},
        {BackIn, 0.3, -80.19954},
        {BackIn, 0.7, 92.86774},
        {BackOut, 0.3, 907.13226},
        {BackOut, 0.7, 1080.19954},
        {BackInOut, 0.3, -78.833484},
        {BackInOut, 0.7, 1078.833484},
        {ElasticIn, 0.3, -3.90625},
        {ElasticIn, 0.7, 125},
        {ElasticOut, 0.3, 875},
        {ElasticOut, 0.7, 1003.90625},
        {ElasticInOut, 0.3, -15.625},
        {ElasticInOut, 0.7, 1015.625},
        {AngleLinear, 0.3, 192},
        {AngleLinear, 0.7, 448},
        {Spring, 0.3, 761.4199},
        {Spring, 0.7, 1022.079976},
        {Shake, 0.3, 0},
        {Shake, 0.7, 6.765823},
    };
    // All rows share one EXPECT line, so SCOPED_TRACE tags any failure with the curve number and
    // t.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " t " << c.t);
        EXPECT_NEAR(Ease(c.t, 0, 1000, static_cast<int>(c.type)), c.expected, kSixDecimals);
    }
}

// Type numbers 1 to 33 are the whole known range; UnknownTypesGiveZero brackets it with 0 and 34.
TEST(Ease, EndsOfEveryCurve) {
    for (int type = 1; type <= 33; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const auto curve = static_cast<EasingType>(type);
        // The Expo curves do not land exactly on their ends, so their end values are listed. For
        // example, ExpoIn at t = 0 is 1000 × 2^(10·(0 − 1)) = 0.9765625, matching the table's
        // 31.25 at t = 0.5. Shake returns to 0 at its end, and AngleLinear ends at 640, as in the
        // table.
        const double atStart = curve == ExpoIn ? 0.976562 : curve == ExpoInOut ? 0.488281 : 0;
        const double atEnd = curve == ExpoOut       ? 999.023438
                             : curve == ExpoInOut   ? 999.511719
                             : curve == Shake       ? 0
                             : curve == AngleLinear ? 640
                                                    : 1000;
        EXPECT_NEAR(Ease(0, 0, 1000, type), atStart, kSixDecimals);
        EXPECT_NEAR(Ease(1, 0, 1000, type), atEnd, kSixDecimals);
    }
}

// Any type number outside 1..33 gives 0.0 for every t, even with a nonzero start of 100, so a bad
// type yields 0 and not the start value.
TEST(Ease, UnknownTypesGiveZero) {
    for (int type : {0, 34, -1, INT_MIN, INT_MAX}) {
        for (double t : {0.0, 0.5, 1.0}) {
            EXPECT_EQ(Ease(t, 100, 1000, type), 0.0) << "type " << type << " t " << t;
        }
    }
}

// Progress that lies outside [0,1] by more than a small tolerance is clamped: 1.5 acts as 1 and
// −0.3 acts as 0. An overshoot of 5e-8 passes through unclamped, for example −5e-8 × 100 = −5e-6.
TEST(Ease, ProgressIsClampedOnlyBeyondTolerance) {
    const int linear = static_cast<int>(AngleLinear);
    EXPECT_EQ(Ease(1.5, 0, 100, linear), 100);
    EXPECT_EQ(Ease(-0.3, 0, 100, linear), 0);
    EXPECT_DOUBLE_EQ(Ease(-5e-8, 0, 100, linear), -5e-6);
    EXPECT_DOUBLE_EQ(Ease(1 + 5e-8, 0, 100, linear), 100.000005);
}

TEST(Ease, EndTestsUseTolerance) {
    // Without the tolerance these would be about 0.98 and about -0.98, not the exact ends.
    EXPECT_EQ(Ease(1e-8, 0, 1000, static_cast<int>(ElasticIn)), 0);
    EXPECT_EQ(Ease(1 - 1e-8, 0, 1000, static_cast<int>(ElasticOut)), 1000);
    // Shake at 1 − 5e-8 already counts as its end value 0, so the end tolerance is at least 5e-8.
    EXPECT_EQ(Ease(1 - 5e-8, 0, 1000, static_cast<int>(Shake)), 0);
}

// The start moves by the shorter arc. 350→10 goes +20 through 360, so the midpoint is 360 and not
// 180. 10→350 goes −20, so the midpoint is 0. A difference of exactly 180 keeps its sign, while
// 181 becomes −179, giving a midpoint of −89.5.
TEST(Ease, AngleLinearTakesTheShorterWay) {
    const int linear = static_cast<int>(AngleLinear);
    EXPECT_DOUBLE_EQ(Ease(0.5, 350, 10, linear), 360);
    EXPECT_DOUBLE_EQ(Ease(0.5, 10, 350, linear), 0);
    EXPECT_DOUBLE_EQ(Ease(0.5, 0, 180, linear), 90);
    EXPECT_DOUBLE_EQ(Ease(0.5, 0, 181, linear), -89.5);
}

// Shake depends only on t and the target, so starts of 500 and 0 give equal values at each sampled
// t.
TEST(Ease, ShakeIgnoresStart) {
    for (double t : {0.1, 0.25, 0.5, 0.9}) {
        EXPECT_EQ(Ease(t, 500, 1000, static_cast<int>(Shake)),
                  Ease(t, 0, 1000, static_cast<int>(Shake)))
            << "t " << t;
    }
}

// With start 100 and target 1100 the curve spans 1000 and is shifted by 100: BounceOut at 0.5 is
// 100 + 765.625 and BounceIn is 100 + 234.375, the same shapes as in the table.
TEST(Bounce, HonoursStartValue) {
    EXPECT_DOUBLE_EQ(anim::BounceOut(100, 1100, 0.5), 865.625);
    EXPECT_DOUBLE_EQ(anim::BounceIn(100, 1100, 0.5), 334.375);
}

}  // namespace
}  // namespace korvane::anim
