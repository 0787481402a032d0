#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plotter_test_support.h"
#include "util/axis_scaling.h"
#include "util/graph_zoom.h"

namespace util::test {
namespace {

// A graph at page (1, 1): x 0..40 over 8 plot units, y 0..30 over 6.
AxisRecord zoomRecord() {
    AxisRecord a{};
    a.originX = 1, a.originY = 1;
    a.divLengthX = 2, a.divLengthY = 2;
    a.stepX = 10, a.stepY = 10;
    a.divCountX = 4, a.divCountY = 3;
    a.firstDecadeX = a.firstDecadeY = 5;
    FINDAS(a);
    return a;
}

// Window units of a page position.
int mxOf(float x) {
    return static_cast<int>(std::lround(x * 1000.0f));
}
int myOf(float y) {
    return static_cast<int>(std::lround(10000.0f - y * 1250.0f));
}

struct ZoomCase {
    const char* what;
    bool reverseX;
    bool logX;
    float pageX1, pageX2;  // the box's x corners, in either order
    float lowX, highX;     // the graph values they mean
};

TEST(GraphZoom, BoxGivesNewRangesAndKeepsTheGraphSize) {
    const std::vector<ZoomCase> cases = {
        {"linear", false, false, 3, 5, 10, 20},
        {"corners in reverse order", false, false, 5, 3, 10, 20},
        {"reversed x axis", true, false, 3, 5, 20, 30},
        {"log x axis", false, true, 3, 5, 10, 100},
    };
    for (const ZoomCase& c : cases) {
        resetGraphPackageState();
        AxisRecord a = zoomRecord();
        if (c.reverseX) a.startX = 40, a.stepX = -10;
        if (c.logX) a.logX = true, a.stepX = 0, a.firstDecadeX = 0;
        FINDAS(a);
        const float width = a.divCountX * a.divLengthX, height = a.divCountY * a.divLengthY;
        ZOOMBOX(mxOf(c.pageX1), myOf(2), mxOf(c.pageX2), myOf(4), a);

        EXPECT_NEAR(a.divCountX * a.divLengthX, width, 1e-4) << c.what;
        EXPECT_NEAR(a.divCountY * a.divLengthY, height, 1e-4) << c.what;
        if (c.logX) {
            EXPECT_EQ(a.firstDecadeX, 1) << c.what;
            EXPECT_EQ(a.divCountX, 2) << c.what;
            EXPECT_FLOAT_EQ(a.divLengthX, 4) << c.what;
        } else if (c.reverseX) {
            EXPECT_LT(a.stepX, 0) << c.what;
            EXPECT_GE(a.startX, c.highX) << c.what;
            EXPECT_LE(a.startX + a.divCountX * a.stepX, c.lowX) << c.what;
        } else {
            EXPECT_GT(a.stepX, 0) << c.what;
            EXPECT_LE(a.startX, c.lowX) << c.what;
            EXPECT_GE(a.startX + a.divCountX * a.stepX, c.highX) << c.what;
        }
        // y: page 2..4 is 5..15.
        EXPECT_LE(a.startY, 5) << c.what;
        EXPECT_GE(a.startY + a.divCountY * a.stepY, 15) << c.what;
        EXPECT_EQ(a.firstDecadeY, 5) << c.what;  // five minor ticks after zooming
        // The scaling is derived again.
        AxisRecord derived = a;
        FINDAS(derived);
        EXPECT_EQ(derived, a) << c.what;
    }
}

TEST(GraphZoom, HalvesChangeOneAxisAndIgnoreReversal) {
    AxisRecord a = zoomRecord();
    a.startX = 40, a.stepX = -10;
    FINDAS(a);
    const AxisRecord before = a;
    ZOOMBOXX(mxOf(3), mxOf(5), a);
    EXPECT_GT(a.stepX, 0);
    EXPECT_LE(a.startX, 20);
    EXPECT_EQ(a.startY, before.startY);
    EXPECT_EQ(a.divCountY, before.divCountY);

    a = zoomRecord();
    ZOOMBOXZ(myOf(4), myOf(2), a);
    EXPECT_LE(a.startY, 5);
    EXPECT_GE(a.startY + a.divCountY * a.stepY, 15);
    EXPECT_EQ(a.startX, 0);
    EXPECT_FLOAT_EQ(graphPackageState().zoomY1, 4);
}

// A box on an axis already as fine as its float values can part (a far
// distance zoomed in again and again) keeps that axis's range: choosing a
// range around values that read as one would zoom far out. The other axis
// zooms as ever, and so does an equally fine axis near zero.
TEST(GraphZoom, ABoxFinerThanTheValuesKeepsTheAxis) {
    struct Case {
        const char* what;
        float startX, stepX;
        bool kept;
    };
    const Case cases[] = {
        {"divisions below one float spacing", 2993.9624f, 5e-5f, true},
        {"divisions of a few float spacings", 2993.9595f, 1e-3f, true},
        {"the same divisions near zero", 0.0f, 1e-3f, false},
    };
    for (const Case& c : cases) {
        resetGraphPackageState();
        AxisRecord a = zoomRecord();
        a.startX = c.startX, a.stepX = c.stepX;
        FINDAS(a);
        const AxisRecord before = a;
        ZOOMBOX(mxOf(3), myOf(2), mxOf(5), myOf(4), a);
        EXPECT_LE(a.startY, 5) << c.what;
        EXPECT_GE(a.startY + a.divCountY * a.stepY, 15) << c.what;
        EXPECT_LT(a.divCountY * a.stepY, 30) << c.what;
        if (c.kept) {
            EXPECT_EQ(a.startX, before.startX) << c.what;
            EXPECT_EQ(a.stepX, before.stepX) << c.what;
            EXPECT_EQ(a.divCountX, before.divCountX) << c.what;
            EXPECT_EQ(a.divLengthX, before.divLengthX) << c.what;
        } else {
            EXPECT_GE(a.startX, before.startX) << c.what;
            EXPECT_LT(a.divCountX * a.stepX, before.divCountX * before.stepX) << c.what;
        }
    }
}

// A point beyond the frame moves onto it, along each axis alone; one within
// stays. The frame is page 1..9 across and 1..7 up, reversed or not.
TEST(GraphZoom, APointIsHeldToTheGraphsFrame) {
    struct Case {
        float x, y;          // page position of the point
        float heldX, heldY;  // and where it is held
    };
    const Case cases[] = {
        {5, 4, 5, 4},        // within
        {0.2f, 4, 1, 4},     // left of the frame
        {9.6f, 0.1f, 9, 1},  // right of it and below
        {3, 7.9f, 3, 7},     // above
    };
    for (const bool reversed : {false, true}) {
        AxisRecord a = zoomRecord();
        if (reversed) a.startX = 40, a.stepX = -10;
        FINDAS(a);
        for (const Case& c : cases) {
            int mx = mxOf(c.x), my = myOf(c.y);
            holdToFrame(mx, my, a);
            EXPECT_EQ(mx, mxOf(c.heldX)) << c.x << " reversed " << reversed;
            EXPECT_EQ(my, myOf(c.heldY)) << c.y << " reversed " << reversed;
        }
    }
}

TEST(GraphZoom, WindowLinesBecomeGraphValues) {
    const AxisRecord a = zoomRecord();
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    LINEBACK(mxOf(1), myOf(1), mxOf(9), myOf(7), x1, y1, x2, y2, a);
    EXPECT_NEAR(x1, 0, 1e-3);
    EXPECT_NEAR(y1, 0, 1e-3);
    EXPECT_NEAR(x2, 40, 1e-3);
    EXPECT_NEAR(y2, 30, 1e-3);
}

}  // namespace
}  // namespace util::test
