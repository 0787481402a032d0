/*
 * Tests map scaling. SCALE_MAP widens the station extents by margins and rounds them with LINNX.
 * rescaleMap also sizes divisions to an 8.5 x 6 inch box, with equal metres per pixel both ways
 * for the window. layoutMap refits an already scaled record to a new window. Each expectation is
 * built by calling LINNX on the margins worked out by hand, so the tests follow whatever rounding
 * LINNX chooses.
 */
#include <gtest/gtest.h>

#include "util/nice_axis.h"
#include "view_fixtures.h"
#include "views/map_scaling.h"

namespace {

using views_test::makeDatabase;
using views_test::makeProfile;

// Easting runs 1000..2000 over both profiles and northing 5000..5600; profile B sets the northing
// maximum.
model::ProfileDatabase twoProfiles() {
    return makeDatabase(
        {makeProfile("A", {{1000, 5000, 0, 0, 1, 0}, {2000, 5000, 1000, 0, 2, 0}}),
         makeProfile("B", {{1000, 5400, 0, 0, 1, 0}, {2000, 5600, 1020, 0, 2, 0}})});
}

TEST(MapScaling, ScaleMapAddsOnePercentMarginsAndRoundNumbers) {
    model::ProfileDatabase db = twoProfiles();
    util::AxisRecord axis;
    views::SCALE_MAP(db, axis);
    // Easting 1000..2000 and northing 5000..5600 widened by 1 % of each range.
    float start = 0, step = 0;
    std::int32_t n = 0, k = 0;
    // The 1 % margins are 10 on the easting range of 1000 and 6 on the northing range of 600.
    util::LINNX(990.0f, 2010.0f, start, step, n, k);
    EXPECT_EQ(axis.startX, start);
    EXPECT_EQ(axis.stepX, step);
    EXPECT_EQ(axis.divCountX, n);
    util::LINNX(4994.0f, 5606.0f, start, step, n, k);
    EXPECT_EQ(axis.startY, start);
    EXPECT_EQ(axis.stepY, step);
    EXPECT_EQ(axis.divCountY, n);
    EXPECT_EQ(axis.originX, 1.25f);
    EXPECT_FALSE(axis.logX || axis.logY);
}

TEST(MapScaling, ScaleMapWidensDegenerateRanges) {
    struct Case {
        std::vector<views_test::Station> stations;
        float emin, emax, nmin, nmax;
    };
    // Each case gives the widened range that LINNX must see on each axis.
    const std::vector<Case> cases = {
        // All stations at one point: both margins become 1.
        {{{500, 700, 0, 0, 0, 0}, {500, 700, 0, 0, 0, 0}}, 499, 501, 699, 701},
        // North-south line: easting widened by 5 x (northing range / 100).
        {{{500, 0, 0, 0, 0, 0}, {500, 1000, 0, 0, 0, 0}},
         500 - 50 - 0.001f,
         500 + 50 + 0.001f,
         -10,
         1010},
        // A missing easting is skipped.
        {{{100, 0, 0, 0, 0, 0}, {1.0E20f, 50, 0, 0, 0, 0}, {300, 100, 0, 0, 0, 0}},
         98,
         302,
         -1,
         101},
    };
    // Only the start and division count are compared here, not the step.
    for (const Case& c : cases) {
        model::ProfileDatabase db = makeDatabase({makeProfile("P", c.stations)});
        util::AxisRecord axis;
        views::SCALE_MAP(db, axis);
        float start = 0, step = 0;
        std::int32_t n = 0, k = 0;
        util::LINNX(c.emin, c.emax, start, step, n, k);
        EXPECT_EQ(axis.startX, start) << c.emin;
        EXPECT_EQ(axis.divCountX, n) << c.emin;
        util::LINNX(c.nmin, c.nmax, start, step, n, k);
        EXPECT_EQ(axis.startY, start) << c.nmin;
        EXPECT_EQ(axis.divCountY, n) << c.nmin;
    }
}

// The window shapes cover wide, tall, square and 5:4 windows, so either axis may be the one that
// is shortened.
TEST(MapScaling, RescaleKeepsAspectAndBoxForEveryWindow) {
    struct Window {
        int w, h;
    };
    const Window windows[] = {{800, 600}, {1600, 400}, {400, 1000}, {1000, 1000}, {1280, 1024}};
    for (const Window& win : windows) {
        model::ProfileDatabase db = twoProfiles();
        util::AxisRecord axis;
        views::rescaleMap(db, axis, win.w, win.h);
        const float lx = axis.divCountX * axis.divLengthX;
        const float ly = axis.divCountY * axis.divLengthY;
        // Metres per pixel across equal metres per pixel up: a plot inch is
        // a tenth of the width across and an eighth of the height up.
        const float ux = axis.stepX / axis.divLengthX, uy = axis.stepY / axis.divLengthY;
        // ux and uy are metres per plot inch. Dividing each by pixels per inch gives metres per
        // pixel, and the two must agree.
        EXPECT_NEAR((ux / (win.w / 10.0f)) / (uy / (win.h / 8.0f)), 1.0f, 1.0E-4f)
            << win.w << "x" << win.h;
        EXPECT_FLOAT_EQ(axis.clipXMax, lx + 0.01f);
        EXPECT_FLOAT_EQ(axis.clipYMax, ly + 0.01f);
        // The clip box reaches 0.01 inch past the frame on every side.
        EXPECT_EQ(axis.clipXMin, -0.01f);
        EXPECT_EQ(axis.clipYMin, -0.01f);
        EXPECT_FLOAT_EQ(axis.originX, std::max(9.5f - lx, 1.25f));
        EXPECT_EQ(axis.originY, 1.25f);
        EXPECT_TRUE(axis.xLabelsBelow && axis.yLabelsLeft && !axis.yLabelsRight);
    }
}

// Repeats the sizing rule step by step and compares the division lengths with it.
TEST(MapScaling, RescaleDivisionLengthsByWindow) {
    // One profile 0..1000 east, 0..500 north.
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{1000, 800}, Window{1600, 400}, Window{300, 900}}) {
        model::ProfileDatabase db =
            makeDatabase({makeProfile("P", {{0, 0, 0, 0, 0, 0}, {1000, 500, 0, 0, 0, 0}})});
        util::AxisRecord axis;
        views::rescaleMap(db, axis, win.w, win.h);
        // Margins 10 and 5: easting -10..1010 and northing -5..505.
        float sx = 0, stx = 0, sy = 0, sty = 0;
        std::int32_t nx = 0, ny = 0, k = 0;
        // Northing 0..500 has a margin of 5 and easting 0..1000 a margin of 10.
        util::LINNX(-10, 1010, sx, stx, nx, k);
        util::LINNX(-5, 505, sy, sty, ny, k);
        // Box 8.5 / nx across, 6 / ny up; one scale then shortens the axis
        // with fewer metres per pixel (a plot inch is w / 10 pixels across
        // and h / 8 up), and the result must fit the 8.5 x 6 box.
        float dx = 8.5f / nx, dy = 6.0f / ny;
        const float across = static_cast<float>(win.w) / 10.0f;
        const float up = static_cast<float>(win.h) / 8.0f;
        // Only the axis with the smaller metres per pixel is lengthened or shortened; with equal
        // scales neither changes.
        if (stx / dx / across < sty / dy / up)
            dx = dy * (stx / sty) * (up / across);
        else if (stx / dx / across > sty / dy / up)
            dy = dx * (sty / stx) * (across / up);
        // Width is checked first. A single factor shrinks both axes together, so the aspect kept
        // above survives.
        float f = 1.0f;
        if (nx * dx + 0.01f > 8.5f)
            f = 8.5f / (nx * dx + 0.01f);
        else if (ny * dy + 0.01f > 6.0f)
            f = 6.0f / (ny * dy + 0.01f);
        EXPECT_FLOAT_EQ(axis.divLengthX, dx * f) << win.w << "x" << win.h;
        EXPECT_FLOAT_EQ(axis.divLengthY, dy * f) << win.w << "x" << win.h;
    }
}

TEST(MapScaling, RedrawLayoutFitsBothSidesOfTheBox) {
    // The redraw corrects width and height independently, so the graph always
    // fits 8.5 x 6 inches whatever the window.
    model::ProfileDatabase db =
        makeDatabase({makeProfile("P", {{0, 0, 0, 0, 0, 0}, {1000, 500, 0, 0, 0, 0}})});
    // Each window is laid out from the same 800 x 600 scaling, so every check here depends only on
    // layoutMap.
    for (const auto& [w, h] : {std::pair{300, 900}, std::pair{1600, 400}, std::pair{800, 800}}) {
        util::AxisRecord axis;
        views::rescaleMap(db, axis, 800, 600);
        views::layoutMap(axis, w, h);
        const float lx = axis.divCountX * axis.divLengthX;
        const float ly = axis.divCountY * axis.divLengthY;
        EXPECT_LE(lx, 8.5f) << w << "x" << h;
        EXPECT_LE(ly, 6.0f) << w << "x" << h;
        EXPECT_FLOAT_EQ(axis.clipXMax, lx + 0.01f);
        EXPECT_FLOAT_EQ(axis.clipYMax, ly + 0.01f);
        EXPECT_FLOAT_EQ(axis.originX, std::max(9.5f - lx, 1.25f));
        const float ux = axis.stepX / axis.divLengthX, uy = axis.stepY / axis.divLengthY;
        EXPECT_NEAR((ux / (w / 10.0f)) / (uy / (h / 8.0f)), 1.0f, 1.0E-4f) << w << "x" << h;
    }
}

TEST(MapScaling, EmptyDatabaseChangesNothing) {
    model::ProfileDatabase db = makeDatabase({});
    util::AxisRecord axis;
    // A value no default record would have, so any write to the axis record shows up in the
    // comparison.
    axis.startX = 42.0f;
    const util::AxisRecord before = axis;
    views::rescaleMap(db, axis, 800, 600);
    EXPECT_EQ(axis, before);
}

}  // namespace
