/*
 * Checks circles and ellipses on a 400 by 400 target with user units 0..100. The checks cover
 * clipping and a refused radius, a screen outline sent as one request, a hardcopy outline turned
 * into line requests, hatching clipped to the area, an ellipse ratio on a turned page, and
 * roundness in graphics areas of any shape. recordBoth captures requests per side (1 screen, 2
 * hardcopy) in sent, and codes and lines pick them out by side.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/ellipse.h"

namespace tk::test {
namespace {

class GraphicsEllipseTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useTarget(400, 400);
        GrUnits(0, 0, 100, 100);
    }
};

TEST_F(GraphicsEllipseTest, CircleOutsideTheAreaSendsNothingButMoves) {
    recordBoth();
    // A centre at x 150 lies outside the area: nothing is sent, but the current position moves
    // there.
    CircleAt(150, 50, 10);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GraphicsInfoReal(1), 150.0f);
    // Radius 0 gives error 20 and leaves the current position at 150.
    CircleAt(50, 50, 0);
    EXPECT_EQ(toolkitState().LastErrorNumber, 20);
    EXPECT_EQ(GraphicsInfoReal(1), 150.0f);
}

TEST_F(GraphicsEllipseTest, OutlineOnTheScreenIsOneRequest) {
    recordBoth(false);
    SetFillPattern(0);
    // The outline goes to the screen as a single request 4; a radius of 10 units comes out as 39
    // pixels in both directions.
    CircleAt(50, 50, 10);
    ASSERT_EQ(codes(1), std::vector<int>{4});
    const DeviceParameterBlock& b = sent[0].block;
    EXPECT_EQ(b.pixX[1], 199);
    EXPECT_EQ(b.pixX[2], 39);
    EXPECT_EQ(b.pixY[2], 39);  // a circle on a square target
}

TEST_F(GraphicsEllipseTest, HardcopyAskingForTheOutlineGetsItAsLines) {
    recordBoth();
    SetFillPattern(0);
    // The hardcopy driver answers begin-outline (code 5, value 1) with -1, which makes the toolkit
    // send the outline as lines bracketed by code 5 requests.
    hardcopyAnswer = [](int code) {
        if (code == 5 && deviceBlock().value == 1) deviceBlock().value = -1;
    };
    CircleAt(50, 50, 20);
    const int n = 75 * 79 / 400 + 25;
    // The count of line requests must match twice n as computed above, while the screen still gets
    // its one request 4.
    EXPECT_EQ(static_cast<int>(lines(2).size()), 2 * n);
    EXPECT_EQ(codes(2).front(), 5);
    EXPECT_EQ(codes(2).back(), 5);
    EXPECT_EQ(codes(1), std::vector<int>{4});
}

TEST_F(GraphicsEllipseTest, HatchStopsAtTheClippedRange) {
    recordBoth(false);
    SetFillPattern(-1, 2, 3);
    // The circle spans y 85..105 and crosses the area's top at 100: every hatch line stays below
    // devY2 and sits on a multiple of 10, and with no outline every screen request is a line (code
    // 2).
    CircleAt(50, 95, 10);
    const std::vector<Sent> drawn = lines(1);
    ASSERT_FALSE(drawn.empty());
    for (const Sent& s : drawn) {
        EXPECT_LT(s.block.fy[1], graphicsState().devY2);
        EXPECT_EQ(static_cast<int>(s.block.fy[1]) % 10, 0);  // on the global grid
    }
    EXPECT_TRUE(codes(1) == std::vector<int>(drawn.size(), 2));
}

TEST_F(GraphicsEllipseTest, RatioStretchesAlongTheDeviceXAxisOnARotatedPage) {
    recordBoth(false);
    SetFillPattern(4);
    CircleAt(50, 50, 10);
    const float upright = sent[0].block.fx[2];
    graphicsState().pageRotation = 90;
    ApplyPageOrientation();
    sent.clear();
    // With a ratio of 2 on a page turned 90 degrees, request 6 doubles the device x radius and
    // keeps the y radius of the upright circle.
    YYELIP(50, 50, 10, 2.0f);
    ASSERT_EQ(codes(1), std::vector<int>{6});
    EXPECT_NEAR(sent[0].block.fx[2], 2.0f * upright, 1e-2);
    EXPECT_NEAR(sent[0].block.fy[2], upright, 1e-2);
}

// A circle is round on the target and on the page whatever share of the
// target's width and height its graphics area takes, on a page upright or
// turned: its radii in device units stand as the target's (and the page's)
// units across and up do.
TEST_F(GraphicsEllipseTest, ACircleIsRoundInAnAreaOfAnyShape) {
    struct Case {
        float x1, y1, x2, y2;  // the graphics area
        int rotation;
    };
    const Case cases[] = {{0.0f, 0.0f, 1.0f, 0.5f, 0},
                          {0.0f, 0.0f, 0.4f, 1.0f, 0},
                          {0.1f, 0.2f, 0.9f, 0.5f, 0},
                          {0.1f, 0.2f, 0.9f, 0.5f, 90}};
    recordBoth();
    // A 400 by 300 target, so the areas in cases span unequal numbers of pixels across and up.
    useTarget(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + " " + std::to_string(c.y2) + " " +
                     std::to_string(c.rotation));
        GraphicsState& g = graphicsState();
        g.pageRotation = c.rotation;
        g.pageAspect = 1.5f;
        GrArea(c.x1, c.y1, c.x2, c.y2);
        GrUnits(0, 0, 100, 100);
        sent.clear();
        SetFillPattern(4);
        CircleAt(50, 50, 10);
        ASSERT_FALSE(sent.empty());
        ASSERT_EQ(sent.front().side, 1);
        // Round on the screen: equal device radii within 0.1%.
        EXPECT_NEAR(sent.front().block.fy[2], sent.front().block.fx[2],
                    1e-3f * sent.front().block.fx[2])
            << "round on the screen";
        const auto begin = std::find_if(sent.begin(), sent.end(), [](const Sent& s) {
            return s.side == 2 && s.code == 5 && s.block.value == 1;
        });
        ASSERT_NE(begin, sent.end());
        // The page maps the target's extents onto its own width and height.
        const bool upright = c.rotation % 180 == 0;
        const float across = upright ? g.plotExtentX : g.plotExtentY;
        const float up = upright ? g.plotExtentY : g.plotExtentX;
        const float userX = upright ? begin->block.fx[2] : begin->block.fy[2];
        const float userY = upright ? begin->block.fy[2] : begin->block.fx[2];
        // Each user radius is divided by the page extent it maps onto, and the x side is scaled by
        // pageAspect; the two must agree for the circle to be round on the page.
        EXPECT_NEAR(userY / up, userX * g.pageAspect / across, 1e-3f * userX / across)
            << "round on the page";
    }
}

}  // namespace
}  // namespace tk::test
