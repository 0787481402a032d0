/*
 * Checks rectangle filling on an 800 by 600 target with a 256-colour hardcopy device. The checks
 * cover fill-pattern argument checks, hatch spacing, solid and hatched rectangles, clipping to the
 * graphics area, outlines under a raster operation, and the edge-intercept helpers. recordBoth
 * captures each request sent to the screen (side 1) and the hardcopy driver (side 2) in sent.
 * codes(side) and lines(side) then pick out a side's request codes or its line requests. Several
 * tests drive RectangleInDeviceUnits directly, bypassing user units, so that device coordinates
 * can be checked exactly.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "toolkit/graphics/area_fill.h"

namespace tk::test {
namespace {

class GraphicsAreaTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Hatch spacings worked out below (600 / 40, 600 / 60) come from this target's height.
        useTarget(800, 600);
        hardcopyDeviceInfo().hardcopyColourCount = 256;
        ApplyPageOrientation();
    }
};

TEST_F(GraphicsAreaTest, FillPatternArgumentsAreCheckedWithoutErrors) {
    // Out-of-range arguments are replaced, never reported: style 5 becomes 0 with an outline, a
    // negative style means its magnitude without an outline, and density 9 and angle 0 become 2
    // and 3.
    SetFillPattern(5);
    const GraphicsState& g = graphicsState();
    EXPECT_EQ(g.fillStyle, 0);
    EXPECT_EQ(g.fillOutline, 1);
    SetFillPattern(-2, 9, 0);
    EXPECT_EQ(g.fillStyle, 2);
    EXPECT_EQ(g.fillOutline, 0);
    EXPECT_EQ(g.fillDensity, 2);
    EXPECT_EQ(g.fillAngle, 3);
    SetFillPattern(1, 5, 4);
    EXPECT_EQ(g.fillDensity, 5);
    EXPECT_EQ(g.fillAngle, 4);
    EXPECT_EQ(toolkitState().LastErrorNumber, 0);
}

TEST_F(GraphicsAreaTest, HatchSpacingFollowsDensityAndTargetSize) {
    SetFillPattern(1, 2);
    // Density 2 on this target gives a vertical grid of 15 (600 / 40) and a horizontal one of 16.
    HatchLayout h = HatchSpacing(1, 2);
    EXPECT_EQ(h.gridY, 15);
    EXPECT_EQ(h.gridX, 16);
    EXPECT_FALSE(h.alternate);
    h = HatchSpacing(1, 0);  // before any pattern was set
    EXPECT_EQ(h.gridY, 30);
    EXPECT_EQ(h.gridX, 40);
    // Style 2 spaces by 599.99 / 40 = 14.99975, which rounds down to a grid of 14, and alternates
    // its lines.
    h = HatchSpacing(2, 2);
    EXPECT_FLOAT_EQ(h.spacingY, 599.99f / 40.0f);
    EXPECT_EQ(h.gridY, 14);
    EXPECT_TRUE(h.alternate);
    graphicsState().drawingMode = 3;
    // Drawing mode 3 insets hatch lines by one unit.
    EXPECT_EQ(HatchSpacing(1, 2).inset, 1.0f);
    // GridStart rounds down to a multiple of the step, not toward zero: -7 with step 5 gives -10,
    // and 10 stays 10.
    EXPECT_EQ(GridStart(-7, 5), -10);
    EXPECT_EQ(GridStart(10, 5), 10);
}

TEST_F(GraphicsAreaTest, SolidRectangleIsOneScreenRequestWithClampedCorners) {
    recordBoth(false);
    // The area spans 0.25 to 0.75 of the width, pixels 200 to 600, so the corner 5 of units 0..10
    // lands on pixel 400.
    GrArea(0.25f, 0.25f, 0.75f, 0.75f);
    GrUnits(0, 0, 10, 10);
    SetFillPattern(4);
    sent.clear();
    // Corners 12 and -3 lie outside the units: the pixel fields clamp to the area's device edges,
    // while the real fields keep the unclamped values beyond them.
    GrRectangle(5, 5, 12, -3);
    ASSERT_EQ(codes(1), std::vector<int>{10});
    EXPECT_TRUE(codes(2).empty());
    const DeviceParameterBlock& b = sent[0].block;
    EXPECT_EQ(b.pixX[1], 400);
    EXPECT_EQ(b.pixX[2], graphicsState().devIX2);
    EXPECT_EQ(b.pixY[1], graphicsState().devIY1);
    EXPECT_GT(b.fx[2], graphicsState().devX2);
    EXPECT_LT(b.fy[1], graphicsState().devY1);
    // The current position moves to the first corner given, (5, 5).
    EXPECT_EQ(GraphicsInfoReal(1), 5.0f);
    EXPECT_EQ(GraphicsInfoReal(2), 5.0f);
}

TEST_F(GraphicsAreaTest, HalftoneOfOneColourIsSentAsSolid) {
    recordBoth(false);
    SetFillPattern(3);
    // Colour 0 then 31 leaves two different colours current, so the halftone goes out as request 9
    // after two colour requests 3; selecting 31 again makes both colours the same, and the
    // rectangle goes out as a solid request 10.
    GrColourN(0);
    GrColourN(31);
    GrRectangle(0.1f, 0.1f, 0.2f, 0.2f);
    GrColourN(31);
    GrRectangle(0.1f, 0.1f, 0.2f, 0.2f);
    EXPECT_EQ(codes(1), (std::vector<int>{3, 3, 9, 3, 10}));
}

// Corners far beyond the int range (a zoom deep into a graph): the
// rectangle still covers the area it lies across.
TEST_F(GraphicsAreaTest, RectangleWithCornersBeyondTheIntRangeCoversTheArea) {
    recordBoth(false);
    SetFillPattern(4);
    sent.clear();
    // Corners far beyond the int range clamp to all four integer device edges in one solid
    // request.
    RectangleInDeviceUnits(-3e9f, -3e9f, 3e9f, 3e9f);
    ASSERT_EQ(codes(1), std::vector<int>{10});
    const DeviceParameterBlock& b = sent[0].block;
    EXPECT_EQ(b.pixX[1], graphicsState().devIX1);
    EXPECT_EQ(b.pixX[2], graphicsState().devIX2);
    EXPECT_EQ(b.pixY[1], graphicsState().devIY1);
    EXPECT_EQ(b.pixY[2], graphicsState().devIY2);
}

// Diagonally hatched rectangles reaching a million million units beyond the
// area (a zoom deep into a graph): the lines inside run at 45 degrees, one
// grid step apart, and cover the part of the area the rectangle covers; a
// real that large no longer moves by one step, and stepping through it hung.
TEST_F(GraphicsAreaTest, DiagonalHatchReachingFarBeyondTheAreaCoversItAtOnce) {
    recordBoth(false);
    constexpr float far = 1.0e12f;
    const struct {
        int angle;  // 1 rising, 2 falling
        float x1, y1, x2, y2;
        float low, high;  // the reach of y - x (rising) or y + x (falling) inside the area
    } cases[] = {
        {1, -far, -far, far, far, -800, 600}, {2, -far, -far, far, far, 0, 1400},
        {1, -far, -far, 400, 300, -400, 300}, {2, 200, 100, far, far, 300, 1400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + " to " + std::to_string(c.x2));
        sent.clear();
        SetFillPattern(-1, 3, c.angle);  // spacing 600 div 60 = 10
        RectangleInDeviceUnits(c.x1, c.y1, c.x2, c.y2);
        // at holds each line's intercept: y - x for rising lines, y + x for falling ones. The full
        // area spans -800..600 rising and 0..1400 falling on 800 by 600.
        const float sign = c.angle == 1 ? 1.0f : -1.0f;
        std::vector<float> at;
        for (const Sent& s : lines(1)) {
            const DeviceParameterBlock& b = s.block;
            EXPECT_NEAR(b.fy[2] - b.fy[1], sign * (b.fx[2] - b.fx[1]), 1e-2f) << "at 45 degrees";
            for (int k : {1, 2}) {
                // No line end lies left of both the area's edge at 0 and the rectangle's left
                // side.
                EXPECT_GE(b.fx[k], std::max(0.0f, std::min(c.x1, c.x2)) - 1e-2f);
                EXPECT_LE(b.fy[k], 600.0f);
            }
            at.push_back(b.fy[1] - sign * b.fx[1]);
        }
        ASSERT_FALSE(at.empty());
        std::sort(at.begin(), at.end());
        for (std::size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - at[i - 1], 10.0f, 2e-2f) << "one step apart at " << at[i];
        EXPECT_LE(at.front(), c.low + 10.0f + 1e-2f) << "from the area's corner";
        EXPECT_GE(at.back(), c.high - 10.0f - 1e-2f) << "to the opposite one";
    }
}

TEST_F(GraphicsAreaTest, ZeroSizeRectangleIsRefused) {
    recordBoth();
    MoveToUnits(0.5f, 0.5f);
    // Equal x corners make a zero-width rectangle: error 22, nothing sent, and the current
    // position stays at 0.5.
    GrRectangle(0.1f, 0.1f, 0.1f, 0.3f);
    EXPECT_EQ(toolkitState().LastErrorNumber, 22);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GraphicsInfoReal(1), 0.5f);
    // A relative rectangle of zero height is refused the same way.
    RectangleRelative(0.2f, 0.0f);
    EXPECT_EQ(toolkitState().LastErrorNumber, 22);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GraphicsAreaTest, HorizontalHatchLiesOnTheGlobalGridBelowTheTopEdge) {
    recordBoth(false);
    SetFillPattern(1, 2, 3);
    RectangleInDeviceUnits(100, 100, 400, 300);
    const std::vector<Sent> drawn = lines(1);
    // Multiples of 15 strictly between 100 and 300 run from 105 to 285, (285 - 105) / 15 + 1 = 13
    // lines, after the four outline sides.
    ASSERT_EQ(drawn.size(), 4u + 13u);  // outline, then lines at 105 .. 285
    for (std::size_t i = 4; i < drawn.size(); ++i) {
        const float y = drawn[i].block.fy[1];
        // Lines lie on multiples of the spacing from the device origin, not from the rectangle's
        // edge.
        EXPECT_EQ(std::fmod(y, 15.0f), 0.0f) << y;
        EXPECT_EQ(drawn[i].block.fy[2], y);
        EXPECT_LT(y, 300.0f);
        EXPECT_EQ(drawn[i].block.fx[1], 400.0f);  // drawn from right to left
    }
    EXPECT_EQ(drawn[4].block.fy[1], 105.0f);
}

TEST_F(GraphicsAreaTest, CrossHatchAndDiagonalsStayInsideTheRectangle) {
    recordBoth(false);
    // Two diagonal families and no outline; every line end must stay inside the rectangle's
    // bounds, within 1e-3.
    SetFillPattern(-2, 3, 1);  // rising and falling diagonals, no outline
    RectangleInDeviceUnits(200, 100, 300, 250);
    const std::vector<Sent> drawn = lines(1);
    ASSERT_GT(drawn.size(), 10u);
    for (const Sent& s : drawn) {
        for (int k : {1, 2}) {
            EXPECT_GE(s.block.fx[k], 200.0f - 1e-3f);
            EXPECT_LE(s.block.fx[k], 300.0f + 1e-3f);
            EXPECT_GE(s.block.fy[k], 100.0f - 1e-3f);
            EXPECT_LE(s.block.fy[k], 250.0f + 1e-3f);
        }
    }
    // The area is back as it was.
    EXPECT_EQ(graphicsState().devIX2, 799);
}

TEST_F(GraphicsAreaTest, TwoColourLineFillOfAHardcopyDriverAlternatesColours) {
    recordBoth();
    GrColourN(31);  // previous black (223), current red (31)
    SetFillPattern(3);
    // The hardcopy driver answers the begin-fill request (code 9, value 1) by asking for a line
    // fill of two colours spaced 20 apart.
    hardcopyAnswer = [](int code) {
        if (code == 9 && deviceBlock().value == 1) {
            graphicsState().lineFillHardcopy = 2;
            graphicsState().lineFillSpacing = 20.0f;
        }
    };
    sent.clear();
    RectangleInDeviceUnits(0, 0, 100, 100);
    // The screen still gets its single halftone request; only the hardcopy side gets the lines,
    // bracketed by code 9 requests and closed with value -1.
    EXPECT_EQ(codes(1), std::vector<int>{9});
    const std::vector<int> hardcopy = codes(2);
    ASSERT_GE(hardcopy.size(), 4u);
    EXPECT_EQ(hardcopy.front(), 9);
    EXPECT_EQ(hardcopy.back(), 9);
    EXPECT_EQ(sent.back().block.value, -1);
    const std::vector<Sent> drawn = lines(2);
    std::vector<float> black, red;
    for (const Sent& s : drawn)
        (s.colourNumber == 223 ? black : red).push_back(s.block.fy[1]);
    // The first run in the current colour, the run midway in the previous one.
    EXPECT_EQ(red, (std::vector<float>{20, 40, 60, 80}));
    // Lines of the current colour fall at multiples of 20 inside 0..100, and lines of the previous
    // colour fall halfway between, 10 further on.
    EXPECT_EQ(black, (std::vector<float>{30, 50, 70, 90}));
    EXPECT_EQ(drawn[0].colourNumber, 31);
    // Fill lines do not alternate: each runs from right to left.
    EXPECT_GT(drawn[0].block.fx[1], drawn[0].block.fx[2]);
    EXPECT_GT(drawn[1].block.fx[1], drawn[1].block.fx[2]);
    // After the fill the current and previous colours are restored, and lineFillHardcopy is reset
    // to 0.
    EXPECT_EQ(graphicsState().colourNumber, 31);
    EXPECT_EQ(graphicsState().previousColourNumber, 223);
    EXPECT_EQ(graphicsState().lineFillHardcopy, 0);
}

TEST_F(GraphicsAreaTest, RectangleOutsideTheAreaSendsNothingButMoves) {
    recordBoth();
    SetFillPattern(4);
    // The x range 1.5..2 lies wholly outside the area: nothing is sent, yet the current position
    // moves to the first corner.
    GrRectangle(1.5f, 0.2f, 2.0f, 0.4f);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GraphicsInfoReal(1), 1.5f);
}

TEST_F(GraphicsAreaTest, OutlineUnderARasterOperationDrawsNoCornerTwice) {
    recordBoth(false);
    graphicsState().drawingMode = 3;
    // Under drawing mode 3 each side starts one unit past its corner, 10 to 11 and 30 to 29, so no
    // corner pixel is drawn twice.
    RectangleOutline(10, 10, 20, 30);
    const std::vector<Sent> drawn = lines(1);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].block.fx[1], 11.0f);
    EXPECT_EQ(drawn[1].block.fy[1], 11.0f);
    EXPECT_EQ(drawn[2].block.fx[1], 19.0f);
    EXPECT_EQ(drawn[3].block.fy[1], 29.0f);
}

TEST_F(GraphicsAreaTest, EdgeIntercepts) {
    // x on the edge from (0,0) to (10,20) at y = 5 is 2.5, whichever end comes first.
    EXPECT_FLOAT_EQ(EdgeXAtY(0, 0, 10, 20, 5), 2.5f);
    EXPECT_FLOAT_EQ(EdgeXAtY(10, 20, 0, 0, 5), 2.5f);
    // A horizontal edge has no single x at a given y and returns the fixed value 2147480064.
    EXPECT_EQ(EdgeXAtY(0, 3, 10, 3, 5), 2147480064.0f);
    EXPECT_FLOAT_EQ(EdgeYAtX(0, 0, 10, 20, 5), 10.0f);
    float a = 1, b = 2;
    SwapReals(a, b);
    EXPECT_EQ(a, 2.0f);
}

}  // namespace
}  // namespace tk::test
