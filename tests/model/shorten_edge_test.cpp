#include <gtest/gtest.h>

#include <cmath>

#include "model/body_finish.h"
#include "model/session_state.h"
#include "model_fixtures.h"

using model_test::makeModel;
using model_test::square;

namespace {

void digitise(std::initializer_list<std::pair<float, float>> points) {
    auto& buf = model::newBodyBuffer();
    buf = model::NewBodyBuffer{};
    for (auto [x, z] : points) {
        buf.X[static_cast<std::size_t>(buf.n)] = x;
        buf.Z[static_cast<std::size_t>(buf.n)] = z;
        ++buf.n;
    }
}

}  // namespace

TEST(ShortenEdge, PullsTheNewPointBackToTheCrossing) {
    auto m = makeModel({square(10, 0, 2)});
    digitise({{0, 0}, {0, 1}, {20, 1}});  // the last edge runs through the body
    bool status = true;
    model::SHORTENEDGE(m, status);
    EXPECT_FALSE(status);
    const auto& buf = model::newBodyBuffer();
    // At the side crossed, within a few steps of single precision: a point
    // that close to an edge stands on it.
    EXPECT_NEAR(buf.X[2], 10.0f, 8 * (std::nextafter(10.0f, 20.0f) - 10.0f));
    EXPECT_FLOAT_EQ(buf.Z[2], 1.0f);
    EXPECT_EQ(buf.X[1], 0.0f);  // only the last point moves
    model::resetNewBodyBuffer();
}

// An edge from a point left of a square into it, in kilometres and in
// metres, near the origin and far from it: the new point ends on the
// square's left side, at most a few steps of single precision from it, and
// the edge no longer crosses.
TEST(ShortenEdge, EndsAtTheCrossingInEveryUnitAndPlace) {
    struct Case {
        const char* what;
        float x0, z0, size;            // the square's lower left corner and size
        std::pair<float, float> q, p;  // the previous point and the new one
    };
    const Case cases[] = {
        {"kilometres", 10, -2.5f, 2, {0, -1}, {20, -1.3f}},
        {"metres", 2000, -700, 600, {1598, -400}, {2198, -400}},
        {"metres, another slope", 2000, -700, 600, {1820, -400}, {2120, -418}},
        {"metres far out", 502000, -700, 600, {501598, -400}, {502198, -400}},
        {"millimetres", 2.0E6f, -7.0E5f, 6.0E5f, {1.598E6f, -4.0E5f}, {2.198E6f, -4.0E5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = makeModel({square(c.x0, c.z0, c.size)});
        digitise({c.q, c.p});
        bool status = true;
        model::SHORTENEDGE(m, status);
        EXPECT_FALSE(status);
        const auto& buf = model::newBodyBuffer();
        const float step = std::nextafter(c.x0, 2 * c.x0) - c.x0;
        EXPECT_LE(buf.X[1], c.x0 + 8 * step) << (buf.X[1] - c.x0) / step;
        EXPECT_GE(buf.X[1], c.x0 - 8 * step);
        EXPECT_EQ(buf.X[0], c.q.first);  // only the last point moves
    }
    model::resetNewBodyBuffer();
}

// A new point with no place between it and the previous one cannot be
// pulled back: the edge is reported as still crossing, and the caller drops
// the point rather than put one on the other.
TEST(ShortenEdge, APointWithNoRoomBeforeItIsNotShortened) {
    auto m = makeModel({square(10, 0, 2)});
    digitise({{0, 0}, {3, 3}, {std::nextafter(3.0f, 4.0f), 3}});
    bool status = false;
    model::SHORTENEDGE(m, status);
    EXPECT_TRUE(status);
    model::resetNewBodyBuffer();
}

TEST(ShortenEdge, TheOutlineItselfCountsAndAnInfinitePointEnds) {
    auto m = makeModel({});
    digitise({{0, 0}, {4, 0}, {4, 4}, {2, -2}});  // crosses the first edge
    bool status = true;
    model::SHORTENEDGE(m, status);
    EXPECT_FALSE(status);
    // Back at the first edge, which it crossed, within a few steps of
    // single precision at the outline's size.
    EXPECT_NEAR(model::newBodyBuffer().Z[3], 0.0f, 8 * (std::nextafter(4.0f, 8.0f) - 4.0f));

    digitise({{0, 0}, {INFINITY, 1}});
    model::SHORTENEDGE(m, status);  // returns
    model::resetNewBodyBuffer();
}

// A new point whose step from the last one is infinite, overflows or is not
// a number cannot be pulled back along it: the edge is reported as still
// crossing, and the point is left as it was rather than made NaN.
TEST(ShortenEdge, APointItCannotPullBackIsReportedAndKept) {
    struct Case {
        const char* what;
        std::pair<float, float> from, to;
    };
    const Case cases[] = {
        {"infinite", {0, 0}, {INFINITY, 1}},
        {"overflowing", {-3.0E38f, 0}, {3.0E38f, 1}},
        {"not a number", {0, 0}, {NAN, 1}},
    };
    auto m = makeModel({square(10, 0, 2)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        digitise({c.from, c.to});
        bool status = false;
        model::SHORTENEDGE(m, status);
        EXPECT_TRUE(status);
        const auto& buf = model::newBodyBuffer();
        EXPECT_EQ(std::isnan(buf.X[1]), std::isnan(c.to.first));
        if (!std::isnan(c.to.first)) {
            EXPECT_EQ(buf.X[1], c.to.first);
        }
        EXPECT_EQ(buf.Z[1], c.to.second);
    }
    model::resetNewBodyBuffer();
}

