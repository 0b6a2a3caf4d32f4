/*
 * Compares the maths helpers with values worked out by hand, largely in tables of cases run
 * through one loop. The geometry tests concentrate on the borders: tangents, touching ends,
 * parallel lines and segments of no length. There a helper tells through a count, a bool or NaN
 * that it has no ordinary answer, and callers have to check for that. Some outputs are filled with
 * other values before the call to prove that it overwrites them even then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/log_capture.h"
#include "utilities/kit/math_utils.h"

using Engine::Float2;
using Engine::LogEntry;
using Engine::LogSeverity;
using Engine::Vec2;
using Engine::Vec3;
using Utilities::MathUtils;

namespace {

TEST(MathUtils, IntegerPowerMultipliesAndStopsAtZero) {
    struct Case {
        float f;
        int32_t p;
        float result;
    };
    // With an integer exponent of zero or below nothing is multiplied and the result stays 1, so
    // 2^-1 gives 1 and not 0.5, and 0^0 gives 1 too.
    const Case cases[] = {{2, 3, 8}, {2, 0, 1}, {2, -1, 1}, {-3, 2, 9}, {0.5f, 1, 0.5f}, {0, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(MathUtils::Pow(c.f, c.p), c.result) << c.f << "^" << c.p;
    EXPECT_FLOAT_EQ(MathUtils::Pow(4.0f, 0.5f), 2) << "the float exponent is the standard power";
    EXPECT_EQ(MathUtils::Abs(-0.5f), 0.5f);
}

TEST(MathUtils, SolveSquareEquationLogsBothRoots) {
    Engine::LogCapture log;
    // The discriminant is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1. The
    // root with the plus sign comes first, both in the array and in the log.
    const std::array<float, 2> roots = MathUtils::SolveSquareEquation(1, -3, 2);
    EXPECT_EQ(roots, (std::array<float, 2>{2, 1}));
    EXPECT_EQ(log.Entries(), (std::vector<LogEntry>{{LogSeverity::Information, "root 1 = 2"},
                                                    {LogSeverity::Information, "root 2 = 1"}}));
}

TEST(MathUtils, SolveSquareEquationReportsDegenerateCasesThroughTheValues) {
    Engine::LogCapture log;
    const std::array<float, 2> complex = MathUtils::SolveSquareEquation(1, 0, 1);  // x^2 + 1
    // The discriminant is -4 and its square root is NaN. NaN does not equal itself, so an equality
    // check could not be used here.
    EXPECT_TRUE(std::isnan(complex[0]) && std::isnan(complex[1]));
    const std::array<float, 2> linear = MathUtils::SolveSquareEquation(0, 2, 1);  // a = 0
    EXPECT_TRUE(std::isnan(linear[0])) << "(2 - 2) / 0";
    EXPECT_EQ(linear[1], -INFINITY) << "-4 / 0";
    EXPECT_EQ(log.Entries(), (std::vector<LogEntry>{{LogSeverity::Information, "root 1 = NaN"},
                                                    {LogSeverity::Information, "root 2 = NaN"},
                                                    {LogSeverity::Information, "root 1 = NaN"},
                                                    {LogSeverity::Information, "root 2 = -Infinity"}}));
    // The discriminant is 1 + 8 = 9, giving (1 + 3) / 4 = 1 and (1 - 3) / 4 = -0.5. This call
    // comes after the log check because it would add two entries of its own.
    EXPECT_EQ(MathUtils::SolveSquareEquation(2, -1, -1), (std::array<float, 2>{1, -0.5f}));
}

// Points on the line are p0 + t * dir, and the middle is t = 0.5. The whole line counts, so t may
// lie outside 0 to 1, and the points are ordered by the distance of t from the middle.
TEST(MathUtils, LineSphereIntersectionsNearestTheMiddleFirst) {
    struct Case {
        Vec3 p0, dir;
        std::vector<Vec3> points;
    };
    const Case cases[] = {
        // t = 0.25 and 0.75 are equally far from the middle: the second comes first.
        {{-2, 0, 0}, {4, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}},
        // t = -0.5 and 0.5: the one at the middle first.
        {{0, 0, 0}, {2, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}},
        {{1, 0, 0}, {2, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}},  // t = 0 and -1: 0 is nearer
        {{-2, 1, 0}, {4, 0, 0}, {{0, 1, 0}}},             // tangent
        {{-2, 2, 0}, {4, 0, 0}, {}},                      // misses
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::FindLineSphereIntersections(c.p0, c.dir, Vec3(0), 1), c.points)
            << c.p0.x << "," << c.p0.y << " dir " << c.dir.x;
    }
}

TEST(MathUtils, LineCircleIntersectionsLieOnTheWholeLine) {
    Vec2 i1, i2;
    // Both given points lie outside the circle on the same side. Seen as (2 + t, 0), the line
    // meets it at t = -1 and t = -3, and the greater t is returned first.
    EXPECT_EQ(MathUtils::FindLineCircleIntersections(Vec2(0), 1, Vec2(2, 0), Vec2(3, 0), i1, i2), 2);
    EXPECT_EQ(i1, Vec2(1, 0));
    EXPECT_EQ(i2, Vec2(-1, 0));

    // The line y = 1 touches the circle at its top, so one point is found and the second output is
    // set to NaN.
    EXPECT_EQ(MathUtils::FindLineCircleIntersections(Vec2(0), 1, Vec2(-1, 1), Vec2(1, 1), i1, i2), 1);
    EXPECT_EQ(i1, Vec2(0, 1));
    EXPECT_TRUE(std::isnan(i2.x) && std::isnan(i2.y));

    // Two equal points define no line, and the line y = 2 passes above the circle; both give a
    // count of 0.
    for (const auto& [p1, p2] : {std::pair{Vec2(2, 2), Vec2(2, 2)}, std::pair{Vec2(-1, 2), Vec2(1, 2)}}) {
        // The 7s make sure that the NaNs checked below were written by this call and are not left
        // from the one before.
        i1 = i2 = Vec2(7);
        EXPECT_EQ(MathUtils::FindLineCircleIntersections(Vec2(0), 1, p1, p2, i1, i2), 0);
        EXPECT_TRUE(std::isnan(i1.x) && std::isnan(i1.y) && std::isnan(i2.x) && std::isnan(i2.y));
    }
}

TEST(MathUtils, SegmentsIntersectOnlyWithinBothSegments) {
    struct Case {
        Vec2 p1, p2, p3, p4;
        bool meet;
        Vec2 at;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {{0, 0}, {1, 1}, {0, 4}, {4, 0}, false, {0, 0}},  // they would meet beyond p2
        {{0, 0}, {2, 0}, {2, 0}, {2, 3}, true, {2, 0}},   // touching at an end counts
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},  // parallel
        {{0, 0}, {0, 0}, {0, 1}, {2, 1}, false, {0, 0}},  // a segment of no length
    };
    for (const Case& c : cases) {
        // The 9s show that the output is written even when the segments do not meet. It is then
        // (0, 0), which could also be a real crossing, so the bool has to be read first.
        Vec2 at(9);
        EXPECT_EQ(MathUtils::LinesIntersection(c.p1, c.p2, c.p3, c.p4, at), c.meet);
        EXPECT_EQ(at, c.at);
        // The same table goes through the other overloads, first with Float2 throughout and then
        // with Vec2 and Float2 mixed, and they must agree.
        Float2 pairAt{9, 9};
        EXPECT_EQ(MathUtils::LinesIntersection(Float2{c.p1.x, c.p1.y}, Float2{c.p2.x, c.p2.y}, Float2{c.p3.x, c.p3.y},
                                               Float2{c.p4.x, c.p4.y}, pairAt),
                  c.meet);
        EXPECT_EQ(pairAt, (Float2{c.at.x, c.at.y}));
        pairAt = {9, 9};
        EXPECT_EQ(MathUtils::LinesIntersection(c.p1, c.p2, Float2{c.p3.x, c.p3.y}, Float2{c.p4.x, c.p4.y}, pairAt),
                  c.meet);
        EXPECT_EQ(pairAt, (Float2{c.at.x, c.at.y}));
    }
}

TEST(MathUtils, DistanceToASegment) {
    struct Case {
        Vec2 p;
        float distance;
    };
    // The segment runs from (-1, 0) to (1, 0). Beside it the distance is perpendicular, as 2 for
    // (0.5, -2); beyond an end it is measured to that end, as 3 - 1 = 2 for (3, 0).
    const Case cases[] = {{{0, 1}, 1}, {{3, 0}, 2}, {{-4, 0}, 3}, {{0.5f, -2}, 2}, {{1, 0}, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::DistanceToLine(c.p, Vec2(-1, 0), Vec2(1, 0)), c.distance) << c.p.x << "," << c.p.y;
    }
    // A segment of no length gives NaN and not the distance to its single point.
    EXPECT_TRUE(std::isnan(MathUtils::DistanceToLine(Vec2(1, 1), Vec2(2, 2), Vec2(2, 2))));
}

}  // namespace
