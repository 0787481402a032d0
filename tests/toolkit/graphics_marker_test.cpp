/*
 * Tests marker drawing on an 800 × 600 target with user units 0..100, recording both sides. It
 * checks which requests each marker code produces, from strokes (2) to fills (10, 12, 16) and the
 * circle (6). It also checks that markers keep the fill style and skip points outside the window.
 * count tallies one code among the requests sent to side 1.
 */
#include <algorithm>
#include <vector>

#include "graphics_test_support.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/markers.h"

namespace tk::test {
namespace {

class GraphicsMarkerTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useTarget(800, 600);
        GrUnits(0, 0, 100, 100);
        recordBoth(false);
    }
    int count(int code) const {
        const std::vector<int> c = codes(1);
        return static_cast<int>(std::count(c.begin(), c.end(), code));
    }
};

TEST_F(GraphicsMarkerTest, CodesOutsideTheRangeDrawThePlus) {
    // Codes 0 and 41 fall outside the range and draw the same two strokes as code 1.
    for (int code : {0, 41, 1}) {
        sent.clear();
        DrawMarker(50, 50, code);
        ASSERT_EQ(codes(1), (std::vector<int>{2, 2})) << code;
        EXPECT_EQ(sent[0].block.fy[1], sent[0].block.fy[2]);  // the horizontal stroke first
    }
}

TEST_F(GraphicsMarkerTest, StarsAreStrokesOnly) {
    // Even with fill pattern 1 set, markers 27, 28 and 10 send only strokes: 4, 8 and 6 of them.
    SetFillPattern(1);
    DrawMarker(50, 50, 27);
    EXPECT_EQ(codes(1), std::vector<int>(4, 2));
    sent.clear();
    DrawMarker(50, 50, 28);
    EXPECT_EQ(codes(1), std::vector<int>(8, 2));
    sent.clear();
    DrawMarker(50, 50, 10);  // two triangles
    EXPECT_EQ(codes(1), std::vector<int>(6, 2));
}

TEST_F(GraphicsMarkerTest, FilledMarkersUseSolidFillAndRestoreTheStyle) {
    SetFillPattern(2);
    // Marker 13 fills with one request 10, and afterwards the caller's fill style 2 is back in
    // place.
    DrawMarker(50, 50, 13);
    EXPECT_EQ(codes(1), std::vector<int>{10});
    EXPECT_EQ(graphicsState().fillStyle, 2);
    sent.clear();
    DrawMarker(50, 50, 19);
    EXPECT_EQ(codes(1), (std::vector<int>{12, 12}));
    sent.clear();
    DrawMarker(50, 50, 22);
    ASSERT_EQ(codes(1), std::vector<int>{16});
    EXPECT_EQ(sent[0].block.count, 6);
}

TEST_F(GraphicsMarkerTest, CircleRadiusIsThreeEighthsOfACharacterWidth) {
    DrawMarker(50, 50, 14);
    ASSERT_EQ(codes(1), std::vector<int>{6});
    // The radius is 0.375 × 100 × charWidthFraction units, which scales to device x by 799.99 /
    // 100.
    const float w = 0.375f * 100.0f * graphicsState().charWidthFraction;
    EXPECT_NEAR(sent[0].block.fx[2], w * 799.99f / 100.0f, 1e-3);
}

// The filled circle is round in a graphics area that takes more of the
// target's width than of its height.
TEST_F(GraphicsMarkerTest, TheFilledCircleIsRoundInAnAreaOfAnyShape) {
    // The area is full width but only 40% of the height, so x and y scale differently; the
    // circle's y radius must still match its x radius within 0.1%.
    GrArea(0.0f, 0.0f, 1.0f, 0.4f);
    GrUnits(0, 0, 100, 100);
    sent.clear();
    DrawMarker(50, 50, 14);
    const auto circle =
        std::find_if(sent.begin(), sent.end(), [](const Sent& s) { return s.code == 6; });
    ASSERT_NE(circle, sent.end());
    EXPECT_NEAR(circle->block.fy[2], circle->block.fx[2], 1e-3f * circle->block.fx[2]);
}

TEST_F(GraphicsMarkerTest, MarkerOutsideTheWindowSendsNothing) {
    MoveToUnits(5, 5);
    // Both points lie outside the 0..100 window, so nothing is sent and the current position stays
    // at (5, 5).
    DrawMarker(150, 50, 13);
    DrawMarker(50, -20, 2);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GraphicsInfoReal(1), 5.0f);
    MarkerAtCurrent(3);
    EXPECT_EQ(codes(1), std::vector<int>(4, 2));
}

}  // namespace
}  // namespace tk::test
