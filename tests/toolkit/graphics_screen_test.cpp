#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/whole_coordinate.h"
#include "graphics_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/surface_dc.h"
#include "toolkit/graphics/drawing_targets.h"
#include "toolkit/graphics/lines.h"
#include "toolkit/graphics/screen_primitives.h"
#include "toolkit/graphics/screen_text.h"
#include "toolkit/graphics/text_state.h"

namespace tk::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

// The screen driver drawing on a memory surface of 40 x 30 pixels that is
// the whole graphics area, white at first, with red as current colour.
class GraphicsScreenTest : public GraphicsTest {
  protected:
    win::Surface surface{40, 30, kWhite};

    void SetUp() override {
        GraphicsTest::SetUp();
        drawingSurface().dc = win::CreateSurfaceDC(&surface, {0, 0}, nullptr);
        useTarget(40, 30);
        YYGAPI(1);
        ScreenSurfaceChanged();
        GrColourN(31);
    }
    void TearDown() override {
        ResetScreenDriver();
        win::DeleteDC(drawingSurface().dc);
        GraphicsTest::TearDown();
    }
    // Pixel at device position (x, y), y counted upwards.
    std::uint32_t at(int x, int y) const { return surface.at(x, 29 - y); }
    int count(std::uint32_t colour) const {
        int n = 0;
        for (std::uint32_t p : surface.pixels)
            n += p == colour;
        return n;
    }
    void polygon(const std::vector<std::pair<float, float>>& points, int code) {
        DevicePointArrays& a = devicePointArrays();
        a.allocate(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            a.x[i] = points[i].first, a.y[i] = points[i].second;
        deviceBlock().count = static_cast<int>(points.size());
        SendScreenRequest(code);
    }
    void rectangle(int x1, int y1, int x2, int y2, int code) {
        DeviceParameterBlock& b = deviceBlock();
        b.pixX[1] = x1, b.pixY[1] = y1, b.pixX[2] = x2, b.pixY[2] = y2;
        SendScreenRequest(code);
    }
};

TEST_F(GraphicsScreenTest, LineCoversBothEndPixelsInTheCurrentColour) {
    DrawLineDevice(5.6f, 5.2f, 20.9f, 5.7f);
    for (int x = 5; x <= 20; ++x)
        EXPECT_EQ(at(x, 5), kRed) << x;
    EXPECT_EQ(at(4, 5), kWhite);
    EXPECT_EQ(at(21, 5), kWhite);
    EXPECT_EQ(count(kRed), 16);
    DrawLineDevice(30, 2, 30, 12);
    EXPECT_EQ(at(30, 2), kRed);
    EXPECT_EQ(at(30, 12), kRed);
    EXPECT_EQ(count(kRed), 16 + 11);
}

TEST_F(GraphicsScreenTest, OnePixelLineSetsExactlyThatPixel) {
    DrawLineDevice(7.5f, 9.5f, 7.5f, 9.5f);
    EXPECT_EQ(count(kRed), 1);
    EXPECT_EQ(at(7, 9), kRed);
}

TEST_F(GraphicsScreenTest, LineOutsideTheAreaIsCutAtItsEdge) {
    ApplyGraphicsArea(10, 10, 20, 20);
    DrawLineDevice(0, 15, 39, 15);
    EXPECT_EQ(at(10, 15), kRed);
    EXPECT_EQ(at(20, 15), kRed);
    EXPECT_EQ(at(9, 15), kWhite);
    EXPECT_EQ(at(21, 15), kWhite);
}

TEST_F(GraphicsScreenTest, SolidPolygonFillsItsInsideAndItsEdge) {
    polygon({{5, 5}, {25, 5}, {25, 15}, {5, 15}}, 16);
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(25, 15), kRed);
    EXPECT_EQ(at(15, 10), kRed);
    EXPECT_EQ(at(4, 10), kWhite);
    EXPECT_EQ(at(26, 10), kWhite);
    EXPECT_EQ(at(15, 16), kWhite);
    EXPECT_EQ(count(kRed), 21 * 11);
}

// A corner far beyond what an int holds (a damaged file's drawing) is held
// within the whole coordinates, not turned into an int as it is: the two
// long edges run level across the target to its right edge.
TEST_F(GraphicsScreenTest, APolygonWithACornerBeyondTheIntsFillsToTheEdge) {
    polygon({{5, 5}, {5, 25}, {3.0e12f, 15}}, 16);
    for (int x : {5, 20, 39}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 6), kRed);
        EXPECT_EQ(at(x, 24), kRed);
        EXPECT_EQ(at(x, 27), kWhite);
        EXPECT_EQ(at(x, 3), kWhite);
    }
    EXPECT_EQ(at(4, 15), kWhite);
}

// A filled triangle and polygon whose far corner lies beyond the int range
// (a zoom deep into a drawing), up and to the right along a slope of one
// half: inside the window their edges keep that slope, as in the files,
// instead of turning towards the corner of the int range.
TEST_F(GraphicsScreenTest, AFarCornerKeepsTheEdgesThatReachIntoTheWindow) {
    const float farX = 2.0e12f, farY = 1.0e12f;
    for (int code : {12, 16}) {
        SCOPED_TRACE(code);
        SendScreenRequest(17);
        if (code == 16) {
            polygon({{5, 2}, {farX, farY}, {5, 12}}, 16);
        } else {
            DeviceParameterBlock& b = deviceBlock();
            const float x[4] = {0, 5, 5, farX}, y[4] = {0, 2, 12, farY};
            for (int k = 1; k <= 3; ++k) {
                b.fx[k] = x[k], b.fy[k] = y[k];
                b.pixX[k] = base::wholeCoordinate(x[k]), b.pixY[k] = base::wholeCoordinate(y[k]);
            }
            SendScreenRequest(12);
        }
        // Between y = 2 + (x - 5) / 2 and y = 12 + (x - 5) / 2.
        for (const auto& [x, y, inside] : std::vector<std::tuple<int, int, bool>>{
                 {20, 14, true}, {39, 24, true}, {20, 22, false}, {39, 15, false}, {4, 8, false}})
            EXPECT_EQ(at(x, y), inside ? kRed : kWhite) << x << ", " << y;
    }
}

TEST_F(GraphicsScreenTest, SolidRectangleCoversItsCornersInclusive) {
    GrColourN(159);
    rectangle(2, 3, 10, 8, 10);
    EXPECT_EQ(count(kBlue), 9 * 6);
    EXPECT_EQ(at(2, 3), kBlue);
    EXPECT_EQ(at(10, 8), kBlue);
    EXPECT_EQ(at(11, 8), kWhite);
    EXPECT_EQ(at(10, 9), kWhite);
}

TEST_F(GraphicsScreenTest, HalftoneRectangleAlternatesCurrentAndPreviousColour) {
    GrColourN(159);  // previous red, current blue
    rectangle(0, 0, 7, 7, 9);
    EXPECT_EQ(count(kBlue), 32);
    EXPECT_EQ(count(kRed), 32);
    EXPECT_NE(at(0, 0), at(1, 0));
    EXPECT_EQ(at(0, 0), at(1, 1));
}

TEST_F(GraphicsScreenTest, ExclusiveOrDrawingIsUndoneByDrawingAgain) {
    for (std::size_t i = 0; i < surface.pixels.size(); ++i)
        surface.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const std::vector<std::uint32_t> before = surface.pixels;
    SetPlotModeLetter('E');
    for (int pass = 0; pass < 2; ++pass) {
        DrawLineDevice(1, 1, 38, 27);
        DrawLineDevice(3, 20, 3, 20);
        polygon({{5, 5}, {30, 8}, {12, 25}}, 16);
        rectangle(20, 2, 35, 9, 10);
        if (pass == 0) {
            EXPECT_NE(surface.pixels, before);
        }
    }
    EXPECT_EQ(surface.pixels, before);
}

// Each filled shape drawn once in exclusive-or over white: every pixel it
// covers is inverted once, so none of them, its edge included, is white
// again (an edge drawn by the pen over the fill would be inverted twice).
TEST_F(GraphicsScreenTest, ExclusiveOrFillsInvertEachPixelOnce) {
    DeviceParameterBlock& b = deviceBlock();
    const struct {
        const char* shape;
        std::function<void()> draw;
    } cases[] = {
        {"ellipse",
         [&] {
             b.pixX[1] = 20, b.pixY[1] = 15, b.pixX[2] = 9, b.pixY[2] = 6;
             SendScreenRequest(6);
         }},
        {"sector",
         [&] {
             b.pixX[1] = 20, b.pixY[1] = 15;
             b.fx[2] = 12.0f, b.fy[2] = 10.0f;
             b.fx[3] = 0.3f, b.fy[3] = 2.5f, b.fx[4] = 17.0f, b.fy[4] = 126.0f;
             SendScreenRequest(14);
         }},
        {"triangle",
         [&] {
             b.pixX[1] = 5, b.pixY[1] = 5, b.pixX[2] = 30, b.pixY[2] = 8;
             b.pixX[3] = 12, b.pixY[3] = 25;
             SendScreenRequest(12);
         }},
        {"trapezium",
         [&] {
             b.pixX[1] = 4, b.pixY[1] = 3, b.pixX[2] = 24, b.pixY[2] = 3;
             b.pixX[3] = 34, b.pixY[3] = 20, b.pixX[4] = 14, b.pixY[4] = 20;
             SendScreenRequest(8);
         }},
        {"polygon", [&] { polygon({{5, 5}, {30, 8}, {12, 25}, {3, 20}}, 16); }},
        {"rectangle", [&] { rectangle(20, 2, 35, 9, 10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        SetPlotModeLetter('N');
        SendScreenRequest(17);
        SetPlotModeLetter('E');
        c.draw();
        // The fill's colour over white: each channel of white flipped by red.
        const std::uint32_t inverted = kWhite ^ kRed;
        int covered = 0, white = 0;
        int top = 30, bottom = -1;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool in = at(x, y) == inverted;
                covered += in;
                if (in) top = std::min(top, y), bottom = std::max(bottom, y);
            }
        ASSERT_GT(covered, 20);
        // Inside the rows the shape covers, a white pixel between two covered
        // ones on its row is a hole in it.
        for (int y = top; y <= bottom; ++y) {
            int first = 40, last = -1;
            for (int x = 0; x < 40; ++x)
                if (at(x, y) == inverted) first = std::min(first, x), last = std::max(last, x);
            for (int x = first; x <= last; ++x)
                white += at(x, y) == kWhite;
        }
        EXPECT_EQ(white, 0);
    }
}

// A shape filled in exclusive-or covers the pixels it covers filled in
// copy mode, its right column and bottom row included (a rectangle of 16 x
// 8 pixels given as a polygon inverts all 128 of them), and the pixels where
// two of its edges meet at a sharp corner or run over each other; with its
// corners far beyond the window, and in an area smaller than the window.
TEST_F(GraphicsScreenTest, AnExclusiveOrFillCoversWhatACopyFillCovers) {
    DeviceParameterBlock& b = deviceBlock();
    const auto triangle = [&b](float x1, float y1, float x2, float y2, float x3, float y3) {
        return [&b, x1, y1, x2, y2, x3, y3] {
            const float x[] = {x1, x2, x3}, y[] = {y1, y2, y3};
            for (int k = 1; k <= 3; ++k) {
                b.fx[k] = x[k - 1], b.fy[k] = y[k - 1];
                b.pixX[k] = base::wholeCoordinate(x[k - 1]);
                b.pixY[k] = base::wholeCoordinate(y[k - 1]);
            }
            SendScreenRequest(12);
        };
    };
    const struct {
        const char* shape;
        std::function<void()> draw;
    } cases[] = {
        {"sharp triangle", triangle(11, 18, 23, 23, 29, 28)},
        {"thin triangle", triangle(14, 12, 4, 25, 21, 2)},
        {"triangle with a far corner", triangle(23, 20, 1, 6, 1.0e5f, 9.0e4f)},
        {"thin triangle with a far corner", triangle(2, 21, 34, 5, -1.0e5f, 9.0e4f)},
        {"sharp trapezium",
         [&] {
             b.pixX[1] = 2, b.pixY[1] = 3, b.pixX[2] = 6, b.pixY[2] = 3;
             b.pixX[3] = 38, b.pixY[3] = 9, b.pixX[4] = 34, b.pixY[4] = 9;
             SendScreenRequest(8);
         }},
        {"rectangle as polygon",
         [&] {
             polygon({{5, 5}, {20, 5}, {20, 12}, {5, 12}}, 16);
         }},
        {"polygon",
         [&] {
             polygon({{5, 5}, {30, 8}, {12, 25}, {3, 20}}, 16);
         }},
        {"triangle",
         [&] {
             b.pixX[1] = 5, b.pixY[1] = 5, b.pixX[2] = 30, b.pixY[2] = 8;
             b.pixX[3] = 12, b.pixY[3] = 25;
             SendScreenRequest(12);
         }},
        {"trapezium",
         [&] {
             b.pixX[1] = 4, b.pixY[1] = 3, b.pixX[2] = 24, b.pixY[2] = 3;
             b.pixX[3] = 34, b.pixY[3] = 20, b.pixX[4] = 14, b.pixY[4] = 20;
             SendScreenRequest(8);
         }},
    };
    const auto coveredBy = [&](char mode, std::uint32_t colour, const std::function<void()>& draw) {
        SetPlotModeLetter('N');
        SendScreenRequest(17);
        SetPlotModeLetter(mode);
        draw();
        std::vector<bool> covered;
        for (std::uint32_t p : surface.pixels)
            covered.push_back(p == colour);
        return covered;
    };
    for (const bool inner : {false, true}) {
        if (inner) GrArea(0.2f, 0.2f, 0.8f, 0.8f);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.shape) + (inner ? " in the inner area" : ""));
            const std::vector<bool> copied = coveredBy('N', kRed, c.draw);
            EXPECT_GT(std::count(copied.begin(), copied.end(), true), 10);
            EXPECT_EQ(coveredBy('E', kWhite ^ kRed, c.draw), copied);
        }
    }
    GrArea(0.0f, 0.0f, 1.0f, 1.0f);
    SetPlotModeLetter('N');
    SendScreenRequest(17);
    SetPlotModeLetter('E');
    polygon({{5, 5}, {20, 5}, {20, 12}, {5, 12}}, 16);
    EXPECT_EQ(count(kWhite ^ kRed), 128);
}

// Text asked below a pixel high is drawn a pixel high, not at the window
// system's default size.
TEST_F(GraphicsScreenTest, TextAskedBelowAPixelIsNotDrawnAtTheDefaultSize) {
    graphicsState().charHeightFraction = 0.5f / 30.0f;
    graphicsState().charWidthFraction = 0.3f / 40.0f;
    ApplyPageOrientation();
    SendScreenRequest(21);
    win::TEXTMETRICA tm{};
    win::GetTextMetricsA(drawingSurface().dc, &tm);
    EXPECT_GE(tm.tmHeight, 1);
    EXPECT_LE(tm.tmHeight, 2);
    deviceTextBuffer().assign("HHHHHHHH");
    DeviceParameterBlock& b = deviceBlock();
    b.fx[1] = 8, b.fy[1] = 15, b.fx[3] = 30, b.fy[3] = 15;
    b.pixX[1] = 8, b.pixX[4] = 1;
    SendScreenRequest(22);
    int rows = 0;
    for (int y = 0; y < 30; ++y) {
        bool inked = false;
        for (int x = 0; x < 40; ++x)
            inked = inked || at(x, y) == kRed;
        rows += inked;
    }
    EXPECT_LE(rows, 2);
}

// Letters laid out by the width table ask the font for the width that
// makes its 52 letters as wide as the table's. A font the window system
// caps comes out far narrower than asked, and the width asked for to make
// up for it is held at the widest a drawing holds rather than run past an
// int (which fell to a pixel-wide font, or stopped the program).
TEST_F(GraphicsScreenTest, AFontWidthFittedToTheTableIsHeldWithinWhatADrawingHolds) {
    const float table = StringWidthInUnits(kMeasuredLetters, 52, 1);
    ASSERT_GT(table, 0.0f);
    EXPECT_EQ(FontWidthFittedToTable(10, static_cast<int>(table * 4.0f), 4.0f), 10);
    EXPECT_EQ(FontWidthFittedToTable(20, static_cast<int>(table * 4.0f), 8.0f), 40);
    EXPECT_EQ(FontWidthFittedToTable(100000, 1, 1.0E7f), base::kWholeCoordinateLimit);
}

// A string longer than a text request carries is measured whole: 600
// letters are three times as wide as 200 of them.
TEST_F(GraphicsScreenTest, AStringLongerThanARequestCarriesIsMeasuredWhole) {
    SendScreenRequest(21);
    const float part = StringWidthInUnits(std::string(200, 'W'), 200);
    ASSERT_GT(part, 0.0f);
    EXPECT_NE(part, 200.0f);  // the screen's font measured it, not the count
    EXPECT_NEAR(StringWidthInUnits(std::string(600, 'W'), 600), 3.0f * part, 0.01f * part);
}

// A colour redefined while it is the current one is drawn in its new shade
// at once on a screen without a palette, as the previous colour is in a
// halftone.
TEST_F(GraphicsScreenTest, AColourRedefinedWhileCurrentIsDrawnInItsNewShade) {
    constexpr std::uint32_t kGreen = 0x00FF00;
    DefinePaletteColour(31, 65280);
    DrawLineDevice(5, 5, 20, 5);
    EXPECT_EQ(at(10, 5), kGreen);
    GrColourN(159);  // previous the redefined colour, current blue
    DefinePaletteColour(31, 16776960);  // cyan
    rectangle(0, 10, 7, 17, 9);
    EXPECT_EQ(count(0x00FFFF), 32);
    EXPECT_EQ(count(kBlue), 32);
}

// A filled circle larger than a graphics area smaller than the window:
// every pixel of the area is painted, none outside it.
TEST_F(GraphicsScreenTest, AFilledCircleStaysInsideTheArea) {
    ApplyGraphicsArea(10, 8, 25, 20);
    DeviceParameterBlock& b = deviceBlock();
    for (int code : {6, 5}) {
        SCOPED_TRACE(code);
        SendScreenRequest(17);
        b.pixX[1] = 18, b.pixY[1] = 14, b.pixX[2] = 30, b.pixY[2] = 30;
        SendScreenRequest(code);
        int inside = 0, outside = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool in = x >= 10 && x <= 25 && y >= 8 && y <= 20;
                (in ? inside : outside) += at(x, y) != kWhite;
            }
        EXPECT_EQ(inside, 16 * 13);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(GraphicsScreenTest, ClearFillsTheWholeTargetWithColourZero) {
    DrawLineDevice(0, 0, 39, 29);
    SendScreenRequest(17);
    EXPECT_EQ(count(kWhite), 40 * 30);
}

TEST_F(GraphicsScreenTest, PixelsAreSetAndReadBack) {
    DeviceParameterBlock& b = deviceBlock();
    b.pixX[1] = 3, b.pixY[1] = 4;
    SendScreenRequest(26);
    EXPECT_EQ(at(3, 4), kRed);
    SendScreenRequest(31);
    EXPECT_EQ(b.pixX[1], 255);
    b.pixX[1] = 4, b.pixY[1] = 4;
    SendScreenRequest(31);
    EXPECT_EQ(b.pixX[1], 16777215);
    graphicsState().targetType = MetafileTarget;
    SendScreenRequest(31);
    EXPECT_EQ(b.pixX[1], -1);
}

TEST_F(GraphicsScreenTest, ClipRegionOnlyWhereTheAreaIsNotTheWholeWindow) {
    SendScreenRequest(24);
    EXPECT_EQ(screen::primitives().clip, nullptr);
    graphicsState().targetType = DialogFieldTarget;
    SendScreenRequest(24);
    EXPECT_NE(screen::primitives().clip, nullptr);
    graphicsState().targetType = WindowTarget;
    ApplyGraphicsArea(10, 10, 20, 20);
    EXPECT_NE(screen::primitives().clip, nullptr);
    // A polygon larger than the area stays inside it, its last column included.
    polygon({{0, 0}, {39, 0}, {39, 29}, {0, 29}}, 16);
    EXPECT_EQ(count(kRed), 11 * 11);
    EXPECT_EQ(at(20, 20), kRed);
}

TEST_F(GraphicsScreenTest, DashesOfWidePensGrowTheirGaps) {
    SetLineStyle(2);
    SetLineThickness(3);
    EXPECT_EQ(ScaledDashPattern(2), (std::vector<win::DWORD>{8, 8}));
    EXPECT_EQ(ScaledDashPattern(4), (std::vector<win::DWORD>{1, 6, 1, 6, 8, 6}));
    SetLineThickness(1);
    EXPECT_EQ(ScaledDashPattern(2), (std::vector<win::DWORD>{8, 6}));
    // A dashed horizontal line leaves gaps of the pattern's length.
    DrawLineDevice(0, 10, 39, 10);
    int lit = 0;
    for (int x = 0; x < 40; ++x)
        lit += at(x, 10) == kRed;
    EXPECT_GT(lit, 14);
    EXPECT_LT(lit, 30);
}

TEST_F(GraphicsScreenTest, RepeatedFontSelectionCreatesNoNewFont) {
    SendScreenRequest(21);
    const int created = screen::FontsCreated();
    EXPECT_GT(created, 0);
    SendScreenRequest(21);
    SendScreenRequest(33);
    EXPECT_EQ(screen::FontsCreated(), created);
    graphicsState().fontStyle = 1;
    SendScreenRequest(21);
    EXPECT_GT(screen::FontsCreated(), created);
    deviceTextBuffer().assign("WWWW");
    deviceBlock().value = 4;
    deviceBlock().count = 0;
    SendScreenRequest(25);
    EXPECT_EQ(deviceBlock().count, 1);
    EXPECT_GT(deviceBlock().fx[1], 0.0f);
}

TEST_F(GraphicsScreenTest, SmallPieWithCoincidentEndsStaysAThinSector) {
    DeviceParameterBlock& b = deviceBlock();
    auto pie = [&](float startDegrees, float sweep) {
        b.pixX[1] = 20, b.pixY[1] = 15;
        b.fx[2] = 4.0f, b.fy[2] = 4.0f;
        b.fx[3] = startDegrees * 0.017453292f;
        b.fy[3] = (startDegrees + sweep) * 0.017453292f;
        b.fx[4] = startDegrees, b.fy[4] = sweep;
        SendScreenRequest(14);
    };
    pie(10.0f, 2.0f);  // both ends truncate to (3, 0) from the centre
    const int thin = count(kRed);
    EXPECT_GT(thin, 0);
    SendScreenRequest(17);
    b.pixX[1] = 20, b.pixY[1] = 15, b.pixX[2] = 4, b.pixY[2] = 4;
    SendScreenRequest(6);
    EXPECT_LT(thin * 3, count(kRed));
}

TEST_F(GraphicsScreenTest, TextIsDrawnAtItsAnchorAndPlainModeIgnoresAlignment) {
    graphicsState().charHeightFraction = 0.3f;
    graphicsState().charWidthFraction = 0.1f;
    ApplyPageOrientation();
    SendScreenRequest(21);
    auto draw = [&](int justification) {
        SendScreenRequest(17);
        graphicsState().textJustification = justification;
        deviceTextBuffer().assign("HI");
        DeviceParameterBlock& b = deviceBlock();
        b.fx[1] = 8, b.fy[1] = 15, b.fx[3] = 30, b.fy[3] = 15;
        b.pixX[1] = 2, b.pixX[4] = 1;
        SendScreenRequest(22);
        EXPECT_EQ(b.pixX[4], 0);
        int left = 40;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (surface.at(x, y) == kRed) left = std::min(left, x);
        return left;
    };
    const int leftAligned = draw(0);
    EXPECT_GE(leftAligned, 8);
    EXPECT_LT(leftAligned, 12);
    EXPECT_GT(draw(2), leftAligned + 5);
    graphicsState().textMode = 1;
    SendScreenRequest(21);
    const int plain = draw(0);
    EXPECT_EQ(draw(2), plain);
}

TEST_F(GraphicsScreenTest, ImageRequestFillsTheAreaThroughTheLoader) {
    ImageRequest seen;
    std::string file;
    graphicsServices().imageFileToDC = [&](const ImageRequest& r) {
        seen = r;
        file = std::string(r.file);
    };
    ApplyGraphicsArea(5, 6, 25, 16);
    deviceTextBuffer().assign("PICTURE.BMP");
    SendScreenRequest(38);
    EXPECT_EQ(file, "PICTURE.BMP");
    EXPECT_EQ(seen.left, 5);
    EXPECT_EQ(seen.right, 25);
    EXPECT_EQ(seen.top, 29 - 16);
    EXPECT_EQ(seen.bottom, 29 - 6);
    graphicsState().pageRotation = 180;
    SendScreenRequest(38);
    EXPECT_EQ(seen.offsetX, 30);
    EXPECT_EQ(seen.offsetY, 60 - 16 - 6);
}

}  // namespace
}  // namespace tk::test
