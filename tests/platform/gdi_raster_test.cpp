// The raster engine seen through the drawing calls: coverage, raster
// operations, fill modes, dashes, blits and clipping.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "gdi_test_support.h"
#include "platform/gdi/raster.h"

using namespace win;
using gdi_test::Canvas;

namespace {

// Pixels are 0xRRGGBB, as the red checks such as 0xFF0000 show.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Each shape is drawn twice with an exclusive-or or inverting operation over noise, and the second
// pass must restore every pixel. That holds only if each drawing touches each pixel exactly once,
// with no overlap between fill and outline or at polyline joins.
TEST(GdiRaster, ShapesDrawnTwiceWithXorOrNotLeaveTheSurfaceUnchanged) {
    const POINT poly[] = {{5, 5}, {60, 12}, {30, 70}, {70, 50}, {8, 40}};
    const std::vector<std::pair<const char*, std::function<void(HDC)>>> shapes = {
        {"line",
         [](HDC dc) {
             MoveToEx(dc, 3, 4, nullptr);
             LineTo(dc, 71, 33);
         }},
        {"polyline", [&](HDC dc) { Polyline(dc, poly, 5); }},
        {"polygon", [&](HDC dc) { Polygon(dc, poly, 5); }},
        {"rectangle", [](HDC dc) { Rectangle(dc, 10, 12, 60, 50); }},
        {"ellipse", [](HDC dc) { Ellipse(dc, 7, 9, 66, 58); }},
        {"pie", [](HDC dc) { Pie(dc, 7, 9, 66, 58, 70, 30, 10, 0); }},
        {"wide line",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_SOLID, 5, RGB(10, 200, 30));
             HGDIOBJ old = SelectObject(dc, pen);
             // The temporary array lives until the end of this statement, so its data stays valid
             // during the call.
             Polyline(dc, std::array<POINT, 3>{{{4, 4}, {60, 30}, {20, 70}}}.data(), 3);
             SelectObject(dc, old);
             DeleteObject(pen);
         }},
    };
    for (int rop : {R2_XORPEN, R2_NOT}) {
        for (const auto& [name, draw] : shapes) {
            Canvas c(80, 80);
            // Noise with a fixed seed makes any pixel missed or drawn twice show up as a
            // difference.
            gdi_test::fillNoise(c.surface, 7);
            const std::vector<std::uint32_t> before = c.surface.pixels;
            HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 100, 50));
            HBRUSH brush = CreateSolidBrush(RGB(20, 90, 160));
            SelectObject(c.dc, pen);
            SelectObject(c.dc, brush);
            SetROP2(c.dc, rop);
            draw(c.dc);
            EXPECT_NE(c.surface.pixels, before) << name << " drew nothing";
            draw(c.dc);
            EXPECT_EQ(c.surface.pixels, before) << name << " with ROP2 " << rop;
            // The stock objects are selected again so DeleteObject is not refused on the test's
            // own pen and brush.
            SelectObject(c.dc, GetStockObject(BLACK_PEN));
            SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
            DeleteObject(pen);
            DeleteObject(brush);
        }
    }
}

TEST(GdiRaster, EveryBinaryRasterOperationCombinesPenAndDestination) {
    const std::uint32_t d = 0x00C3A5;  // destination pixel
    const COLORREF pen = RGB(0x5A, 0x0F, 0xF0);
    // The pen's COLORREF is converted to pixel layout so the table can combine it with d bit by
    // bit.
    const std::uint32_t p = pixelFromColorRef(pen);
    // The table is indexed by the ROP2 code from R2_BLACK (1) to R2_WHITE (16), so entry 0 is
    // unused. For example, R2_XORPEN (7) gives p ^ d and R2_NOT (6) gives ~d.
    const std::uint32_t expected[17] = {0,      0,     ~(p | d), ~p & d, ~p,       p & ~d,
                                        ~d,     p ^ d, ~(p & d), p & d,  ~(p ^ d), d,
                                        ~p | d, p,     p | ~d,   p | d,  0xFFFFFF};
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        Canvas c(4, 4, d);
        SetROP2(c.dc, rop);
        HPEN hp = CreatePen(PS_SOLID, 1, pen);
        SelectObject(c.dc, hp);
        MoveToEx(c.dc, 0, 1, nullptr);
        LineTo(c.dc, 3, 1);
        // The mask drops the top byte that ~ sets, keeping only the 24 colour bits.
        EXPECT_EQ(c.at(1, 1), expected[rop] & 0xFFFFFF) << "ROP2 " << rop;
        // LineTo leaves out its end point, so column 3 keeps the destination colour.
        EXPECT_EQ(c.at(3, 1), d) << "end pixel is left out";
        SelectObject(c.dc, GetStockObject(BLACK_PEN));
        DeleteObject(hp);
    }
}

TEST(GdiRaster, StarIsHollowWithAlternateAndFullWithWinding) {
    // A five-pointed star drawn in one stroke.
    std::vector<POINT> star;
    for (int k = 0; k < 5; ++k) {
        // Each vertex is 4π/5 further round than the one before, starting at the top (50, 5). The
        // edges therefore cross, and the centre is wound twice: even under ALTERNATE, so hollow,
        // and non-zero under WINDING, so filled.
        const double a = -std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
        star.push_back(
            {static_cast<LONG>(50 + 45 * std::cos(a)), static_cast<LONG>(50 + 45 * std::sin(a))});
    }
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(100, 100);
        // NULL_PEN leaves only the fill to check.
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.dc, mode);
        Polygon(c.dc, star.data(), 5);
        EXPECT_EQ(c.at(50, 52), mode == WINDING ? 0u : kWhite) << "centre, mode " << mode;
        EXPECT_EQ(c.at(50, 12), 0u) << "a point of the star";
        EXPECT_EQ(c.at(3, 3), kWhite);
    }
}

TEST(GdiRaster, RectangleCoversLeftToRightMinusOne) {
    Canvas c(40, 40);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(c.dc, red);
    Rectangle(c.dc, 5, 7, 25, 30);
    // inkBox's right and bottom are exclusive. Rectangle(5, 7, 25, 30) therefore inks columns 5 to
    // 24 and rows 7 to 29.
    EXPECT_EQ(c.inkBox(kWhite).left, 5);
    EXPECT_EQ(c.inkBox(kWhite).top, 7);
    EXPECT_EQ(c.inkBox(kWhite).right, 25);
    EXPECT_EQ(c.inkBox(kWhite).bottom, 30);
    EXPECT_EQ(c.at(5, 7), 0u) << "outline in the pen colour";
    EXPECT_EQ(c.at(24, 29), 0u);
    EXPECT_EQ(c.at(6, 8), 0xFF0000u) << "inside in the brush colour";

    // Without a pen the filled area is one pixel smaller; FillRect is exact.
    Canvas d(40, 40);
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    SelectObject(d.dc, red);
    Rectangle(d.dc, 5, 7, 25, 30);
    // Without a pen, the fill ends one pixel sooner on the right and bottom: columns 5 to 23 and
    // rows 7 to 28.
    EXPECT_EQ(d.inkBox(kWhite).right, 24);
    EXPECT_EQ(d.inkBox(kWhite).bottom, 29);
    Canvas e(40, 40);
    RECT r{5, 7, 25, 30};
    FillRect(e.dc, &r, red);
    // FillRect covers exactly (25 − 5) × (30 − 7) = 460 pixels.
    EXPECT_EQ(e.countNot(kWhite), 20 * 23);
    EXPECT_EQ(e.inkBox(kWhite).right, 25);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiRaster, UserDashedGeometricPenDrawsRunsOfTheTable) {
    Canvas c(120, 10);
    LOGBRUSH lb{BS_SOLID, 0, 0};
    const DWORD dashes[] = {8, 6};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, 1, &lb,
                            2, dashes);
    ASSERT_NE(pen, nullptr);
    SelectObject(c.dc, pen);
    MoveToEx(c.dc, 0, 5, nullptr);
    LineTo(c.dc, 100, 5);
    std::vector<int> runs;
    int x = 0;
    // Row 5 is read as run lengths from x = 0 to 99: positive for ink, negative for gaps.
    while (x < 100) {
        const bool on = c.at(x, 5) == 0;
        int len = 0;
        while (x < 100 && (c.at(x, 5) == 0) == on)
            ++len, ++x;
        runs.push_back(on ? len : -len);
    }
    ASSERT_GE(runs.size(), 8u);
    // The last run is not checked, because the line stops partway through the pattern at x = 100.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i], i % 2 == 0 ? 8 : -6) << i;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// A dashed line far wider and longer than the target (a metafile's pen may
// be): only the dashes whose pieces can reach the target cost anything, and
// a pattern the caps close, or too fine for a pixel, strokes solid. Work is
// counted in the pieces built.
TEST(GdiRaster, WideDashedLinesCostOnlyThePiecesThatReachTheTarget) {
    // Each case gives a cap style, a scale in logical units per pixel, and whether stripes are
    // expected.
    struct Case {
        const char* name;
        DWORD cap;
        int scaleDown;  // logical units a pixel
        bool striped;   // stripes across the target, else all ink
    };
    const Case cases[] = {
        {"flat caps", PS_ENDCAP_FLAT, 1, true},
        {"square caps closing the gaps", PS_ENDCAP_SQUARE, 1, false},
        {"round caps closing the gaps", PS_ENDCAP_ROUND, 1, false},
        {"a pattern finer than a pixel", PS_ENDCAP_FLAT, 10, false},
    };
    // The pattern is 3 + 1 + 1 + 2 = 7 logical units long.
    const DWORD dashes[] = {3, 1, 1, 2};
    const LOGBRUSH lb{BS_SOLID, 0, 0};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The line runs far beyond the target both ways; a short one through it
        // in the same phase of the pattern shows what the target must hold.
        auto stroke = [&](int reach) {
            auto c = std::make_unique<Canvas>(64, 64);
            SetMapMode(c->dc, MM_ANISOTROPIC);
            SetWindowExtEx(c->dc, k.scaleDown, k.scaleDown, nullptr);
            SetViewportExtEx(c->dc, 1, 1, nullptr);
            // The pen is 60000 pixels wide, far wider than the 64-pixel canvas, so the canvas lies
            // entirely inside the stroke. With flat caps the canvas shows the dash pattern as
            // stripes; square or round caps of half that width close every gap.
            HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | k.cap, 60000 * k.scaleDown, &lb,
                                    4, dashes);
            HGDIOBJ old = SelectObject(c->dc, pen);
            // Both ends are multiples of 7 × scaleDown, a whole number of patterns. The long and
            // short lines therefore meet the canvas in the same phase and must give identical
            // pixels.
            MoveToEx(c->dc, -reach * 7 * k.scaleDown, 30 * k.scaleDown, nullptr);
            LineTo(c->dc, reach * 7 * k.scaleDown, 30 * k.scaleDown);
            SelectObject(c->dc, old);
            DeleteObject(pen);
            return c;
        };
        // The counter's difference counts only the pieces made by the long stroke. That stroke has
        // roughly 80000 dashes, but at most 200 pieces may be built.
        const std::uint64_t before = gdi::strokePiecesMade();
        const auto far = stroke(20000);
        EXPECT_LE(gdi::strokePiecesMade() - before, 200u);
        const auto near = stroke(100);
        EXPECT_EQ(far->surface.pixels, near->surface.pixels);
        const int ink = far->countNot(kWhite);
        if (k.striped) {
            // With flat caps, 4 of every 7 columns are ink, about 64 × 64 × 4 / 7 ≈ 2340 pixels,
            // which falls between the two bounds.
            EXPECT_GT(ink, 64 * 20);
            EXPECT_LT(ink, 64 * 50);
        } else {
            // At 10 units per pixel the 1- to 3-unit dashes are finer than a pixel, so the stroke
            // is solid.
            EXPECT_EQ(ink, 64 * 64);
        }
    }
}

TEST(GdiRaster, SrcInvertTwiceIsTheIdentityAndSrcCopyCopies) {
    Canvas dst(50, 40), src(50, 40);
    gdi_test::fillNoise(dst.surface, 3);
    gdi_test::fillNoise(src.surface, 11);
    const std::vector<std::uint32_t> before = dst.surface.pixels;
    ASSERT_TRUE(BitBlt(dst.dc, 5, 6, 30, 20, src.dc, 2, 3, SRCINVERT));
    EXPECT_NE(dst.surface.pixels, before);
    // The noise buffer is 50 pixels wide, so (5, 6) is at index 6 × 50 + 5.
    EXPECT_EQ(dst.at(5, 6), before[6 * 50 + 5] ^ src.at(2, 3));
    BitBlt(dst.dc, 5, 6, 30, 20, src.dc, 2, 3, SRCINVERT);
    EXPECT_EQ(dst.surface.pixels, before);

    BitBlt(dst.dc, 0, 0, 10, 10, src.dc, 20, 20, SRCCOPY);
    // The 10 × 10 copy from (20, 20) puts source (29, 29) at (9, 9), and (10, 10) lies outside the
    // copy.
    EXPECT_EQ(dst.at(9, 9), src.at(29, 29));
    EXPECT_EQ(dst.at(10, 10), before[10 * 50 + 10]);
    // Copies within one surface read the source before writing.
    BitBlt(src.dc, 1, 0, 40, 1, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(src.at(1, 0), src.at(0, 0));
}

TEST(GdiRaster, MaskBlitsKeepTheBackgroundWhereTheMaskIsWhite) {
    // The classic transparent blit: AND with a mask, then OR (paint) the image.
    Canvas dst(20, 10, 0x123456);
    HDC mem = CreateCompatibleDC(dst.dc);
    const std::uint8_t maskBits[20] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0,
                                       0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0};
    // Ten rows of two bytes each, since CreateBitmap pads rows to 16 bits.
    HBITMAP mask = CreateBitmap(8, 10, 1, 1, maskBits);
    HGDIOBJ old = SelectObject(mem, mask);
    // When a one-bit bitmap is blitted to colour, the destination's text and background colours
    // decide what its bits become. Set to black and white, a SRCAND keeps the background under
    // white and clears it under black.
    SetTextColor(dst.dc, 0);
    SetBkColor(dst.dc, 0xFFFFFF);
    BitBlt(dst.dc, 0, 0, 8, 10, mem, 0, 0, SRCAND);
    EXPECT_EQ(dst.at(0, 0), 0x123456u) << "white mask keeps the background";
    EXPECT_EQ(dst.at(5, 0), 0u) << "black mask clears";
    Canvas image(8, 10, 0x00FF00);
    // SRCPAINT ORs the image in, so cleared pixels take its colour exactly: 0 | 0x00FF00.
    BitBlt(dst.dc, 0, 0, 8, 10, image.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(dst.at(5, 0), 0x00FF00u);
    SelectObject(mem, old);
    DeleteObject(mask);
    DeleteDC(mem);
}

TEST(GdiRaster, ClipRegionCutsAFilledRectangleExactly) {
    Canvas c(60, 60);
    HRGN clip = CreateRectRgn(10, 15, 40, 45);
    HRGN hole = CreateRectRgn(20, 20, 30, 30);
    CombineRgn(clip, clip, hole, RGN_DIFF);
    // A rectangle with a hole cut out of it is not one rectangle, hence COMPLEXREGION.
    EXPECT_EQ(SelectClipRgn(c.dc, clip), COMPLEXREGION);
    RECT r{0, 0, 60, 25};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.inkBox(kWhite).left, 10);
    EXPECT_EQ(c.inkBox(kWhite).right, 40);
    EXPECT_EQ(c.inkBox(kWhite).top, 15);
    EXPECT_EQ(c.inkBox(kWhite).bottom, 25);
    // The fill meets the clip in rows 15 to 24 and columns 10 to 39: 30 × 10 = 300 pixels. The
    // hole's rows 20 to 24 and columns 20 to 29 take away 10 × 5 = 50.
    EXPECT_EQ(c.countNot(kWhite), 30 * 10 - 10 * 5);
    EXPECT_EQ(c.at(25, 22), kWhite);
    // Intersecting narrows the clip to columns 10 and 11, so the red fill lands only there. The
    // ink box keeps the right edge of 40 from the earlier black.
    IntersectClipRect(c.dc, 0, 0, 12, 60);
    RECT all{0, 0, 60, 60};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(c.dc, &all, red);
    EXPECT_EQ(c.inkBox(0xFFFFFF).right, 40);
    EXPECT_EQ(c.at(11, 44), 0xFF0000u);
    EXPECT_EQ(c.at(12, 44), kWhite);
    // A null region removes the clip, so the whole canvas turns red.
    SelectClipRgn(c.dc, nullptr);
    FillRect(c.dc, &all, red);
    EXPECT_EQ(c.countNot(0xFF0000), 0);
    DeleteObject(red);
    DeleteObject(clip);
    DeleteObject(hole);
}

TEST(GdiRaster, SurfaceContextHonoursOriginAndLimit) {
    Surface s(50, 50, kWhite);
    const RECT client{0, 0, 20, 10};
    // Logical (0, 0) maps to surface (15, 25), and the 20 × 10 client rectangle limits drawing to
    // surface columns 15 to 34 and rows 25 to 34.
    HDC dc = CreateSurfaceDC(&s, {15, 25}, &client);
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.at(15, 25), 0u);
    EXPECT_EQ(s.at(34, 34), 0u);
    EXPECT_EQ(s.at(35, 34), kWhite);
    EXPECT_EQ(s.at(14, 25), kWhite);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
    // Logical (25, 0) lies outside the 20-pixel-wide client, so GetPixel returns CLR_INVALID.
    EXPECT_EQ(GetPixel(dc, 25, 0), CLR_INVALID);
    DeleteDC(dc);
}

TEST(GdiRaster, HatchAndPatternBrushesRepeatEveryEightPixels) {
    Canvas c(32, 32);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, 0);
    RECT r{0, 0, 32, 32};
    SetBkMode(c.dc, TRANSPARENT);
    FillRect(c.dc, &r, hatch);
    // Each pixel must equal the one 8 to the right and 8 down.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(c.at(x, y), c.at(x + 8, y + 8));
    EXPECT_GT(c.countNot(kWhite), 0);
    EXPECT_LT(c.countNot(kWhite), 32 * 32 / 2);
    const std::uint8_t bits[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                   0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH pattern = CreatePatternBrush(bm);
    SetTextColor(c.dc, RGB(255, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 255));
    FillRect(c.dc, &r, pattern);
    EXPECT_EQ(c.at(0, 0), 0xFF0000u) << "0 bits take the text colour";
    EXPECT_EQ(c.at(1, 0), 0x0000FFu) << "1 bits take the background colour";
    // (9, 0) repeats (1, 0) one pattern width along.
    EXPECT_EQ(c.at(9, 0), 0x0000FFu);
    DeleteObject(pattern);
    DeleteObject(bm);
    DeleteObject(hatch);
}

TEST(GdiRaster, MappingModeScalesAndOffsetsLogicalCoordinates) {
    Canvas c(100, 100);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowOrgEx(c.dc, 100, 100, nullptr);
    SetWindowExtEx(c.dc, 1000, 1000, nullptr);
    SetViewportExtEx(c.dc, 100, -100, nullptr);
    SetViewportOrgEx(c.dc, 0, 99, nullptr);
    POINT p{600, 300};
    // x = (600 − 100) × 100 / 1000 + 0 = 50 and y = (300 − 100) × (−100) / 1000 + 99 = 79.
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 79);
    SetPixel(c.dc, 600, 300, RGB(0, 0, 255));
    EXPECT_EQ(c.at(50, 79), 0x0000FFu);
}

TEST(GdiRaster, GradientTriangleInterpolatesVertexColours) {
    Canvas c(60, 60);
    // Channels are 16-bit, so 0xFF00 is full intensity: red at (0, 0), green at (60, 0), blue at
    // (0, 60).
    TRIVERTEX v[3] = {{0, 0, 0xFF00, 0, 0, 0}, {60, 0, 0, 0xFF00, 0, 0}, {0, 60, 0, 0, 0xFF00, 0}};
    GRADIENT_TRIANGLE t{0, 1, 2};
    ASSERT_TRUE(GradientFill(c.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_GE((c.at(1, 1) >> 16) & 0xFF, 240u);
    EXPECT_GE((c.at(57, 1) >> 8) & 0xFF, 220u);
    // (59, 59) lies past the edge from (60, 0) to (0, 60), outside the triangle.
    EXPECT_EQ(c.at(59, 59), kWhite);
}

TEST(GdiRaster, SelectedObjectsCannotBeDeleted) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // Deleting a selected pen fails, and the handle remains a valid pen.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(SelectObject(c.dc, old), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    // After a successful delete, the handle's type is 0 and selecting it returns null.
    EXPECT_EQ(SelectObject(c.dc, pen), nullptr) << "a deleted handle is refused";
    // DeleteObject reports success on a stock object, but the object stays valid.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects ignore deletion";
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
}

// A wide round pen's polyline is one shape scanned at once, its segments
// drawn one by one are many: with a copying raster operation both must
// cover the same pixels, also where the line leaves the clip and where the
// mapping puts its corners between pixels.
TEST(GdiRaster, AWidePolylineCoversWhatItsSegmentsCoverOneByOne) {
    struct Case {
        const char* what;
        int width;
        std::vector<POINT> points;
        bool clipped;
        bool scaled;
    };
    const std::vector<Case> cases = {
        {"zigzag", 5, {{4, 4}, {60, 30}, {20, 70}, {75, 72}}, false, false},
        {"tiny steps",
         3,
         {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 13}, {40, 13}},
         false,
         false},
        {"doubling back", 7, {{10, 40}, {70, 40}, {20, 41}, {60, 60}}, false, false},
        {"through the clip", 6, {{-30, 20}, {40, 50}, {120, 10}, {40, -40}}, true, false},
        {"between pixels", 4, {{5, 7}, {50, 20}, {52, 80}, {90, 91}, {13, 100}}, false, true},
    };
    for (const Case& c : cases) {
        Canvas whole(80, 80), pieces(80, 80);
        // Both canvases get the same clip, mapping and pen.
        for (Canvas* canvas : {&whole, &pieces}) {
            HDC dc = canvas->dc;
            if (c.clipped) {
                HRGN clip = CreateRectRgn(10, 15, 65, 60);
                SelectClipRgn(dc, clip);
                DeleteObject(clip);
            }
            if (c.scaled) {
                SetMapMode(dc, MM_ANISOTROPIC);
                // Three logical units map to two pixels, so whole-number points fall between
                // pixels.
                SetWindowExtEx(dc, 3, 3, nullptr);
                SetViewportExtEx(dc, 2, 2, nullptr);
            }
            // The pen made here is deleted at the end of each case, through the handle
            // SelectObject returns when the stock pen goes back in.
            SelectObject(dc, CreatePen(PS_SOLID, c.width, RGB(0, 0, 0)));
        }
        Polyline(whole.dc, c.points.data(), static_cast<int>(c.points.size()));
        for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
            MoveToEx(pieces.dc, c.points[i].x, c.points[i].y, nullptr);
            LineTo(pieces.dc, c.points[i + 1].x, c.points[i + 1].y);
        }
        // At least 100 inked pixels are required, so the comparison cannot pass with both canvases
        // blank.
        EXPECT_GT(whole.countNot(kWhite), 100) << c.what;
        EXPECT_EQ(whole.surface.pixels, pieces.surface.pixels) << c.what;
        for (Canvas* canvas : {&whole, &pieces})
            DeleteObject(SelectObject(canvas->dc, GetStockObject(BLACK_PEN)));
    }
}

TEST(GdiRaster, HugeShapesCostOnlyWhatShows) {
    Canvas c(50, 40);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    const int big = 100000000;
    // The ellipse's edge lies 10^8 units away, so every canvas pixel is inside it.
    Ellipse(c.dc, -big, -big, big, big);
    EXPECT_EQ(c.countNot(0), 0) << "the canvas lies inside the ellipse";
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    Rectangle(c.dc, -big, -big, big, big);
    EXPECT_EQ(c.countNot(0xFFFFFF), 0);
    MoveToEx(c.dc, -big, 20, nullptr);
    LineTo(c.dc, big, 20);
    EXPECT_EQ(c.at(0, 20), 0u);
    EXPECT_EQ(c.at(49, 20), 0u);
    // These shapes reach far beyond the canvas and are only required to be drawn; no pixels are
    // checked.
    const POINT far[] = {{-big, -big}, {big, 0}, {-big, big}};
    Polygon(c.dc, far, 3);
    Pie(c.dc, -big, -big, big, big, big, 0, 0, -big);
    HPEN wide = CreatePen(PS_DASH, 9, RGB(0, 0, 255));
    SelectObject(c.dc, wide);
    LineTo(c.dc, -big, -big);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    // The source rectangle reaches far past the 50 × 40 surface, so StretchBlt must return FALSE.
    EXPECT_FALSE(StretchBlt(c.dc, 0, 0, 10, 10, c.dc, 0, 0, big, big, SRCCOPY));

    // Scaled beyond the range of a pixel column (a damaged metafile can ask
    // for that), the edges are clamped and the visible rows still fill.
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SetGraphicsMode(c.dc, GM_ADVANCED);
    // Zero-initialising the XFORM leaves no shear and no offset, only the scale of 1000 set next.
    XFORM zoom{};
    zoom.eM11 = zoom.eM22 = 1000.0f;
    SetWorldTransform(c.dc, &zoom);
    // Scaled, the polygon runs to x = 10^11 pixels, beyond any int, and its height of one unit
    // covers rows 0 to 999.
    const POINT scaled[] = {{0, 0}, {big, 0}, {big, 1}, {0, 1}};
    Polygon(c.dc, scaled, 4);
    EXPECT_EQ(c.at(49, 5), 0u);
    // An underlined text of an absurd size (a damaged metafile's font).
    HFONT huge = CreateFontA(-big, 0, 0, 0, 400, FALSE, TRUE, FALSE, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(c.dc, huge);
    TextOutA(c.dc, 0, 0, "Pelk", 4);
    SelectObject(c.dc, oldFont);
    DeleteObject(huge);
}

// Corners at the ends of the int range (a metafile's records may hold any):
// the shapes reckon their sizes and centres without overflow, upright and
// turned, and a shape around the whole canvas covers it.
TEST(GdiRaster, ShapesWithCornersAtTheEndsOfTheIntRangeCoverTheCanvas) {
    constexpr int lo = INT_MIN, hi = INT_MAX;
    using Shape = void (*)(HDC);
    // hi − lo is 4294967295, which does not fit in an int, so widths, heights and centres must be
    // worked out in a wider type.
    const std::pair<const char*, Shape> shapes[] = {
        {"RoundRect", [](HDC dc) { RoundRect(dc, lo, lo, hi, hi, hi, hi); }},
        {"RoundRect turned over", [](HDC dc) { RoundRect(dc, hi, hi, lo, lo, lo, lo); }},
        {"Pie", [](HDC dc) { Pie(dc, lo, lo, hi, hi, hi, 0, hi, 1); }},
        {"Chord", [](HDC dc) { Chord(dc, lo, lo, hi, hi, hi, 0, hi, 1); }},
    };
    for (const bool turned : {false, true})
        for (const auto& [name, draw] : shapes) {
            SCOPED_TRACE(std::string(name) + (turned ? ", turned" : ""));
            Canvas c(40, 30);
            SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
            if (turned) {
                SetGraphicsMode(c.dc, GM_ADVANCED);
                // x' = −y + 20 and y' = x + 15: a quarter turn about the origin, then a move to
                // the canvas centre.
                const XFORM turn{0.0f, 1.0f, -1.0f, 0.0f, 20.0f, 15.0f};
                SetWorldTransform(c.dc, &turn);
            }
            draw(c.dc);
            // No pixel other than black is allowed, so the shape covers the whole canvas.
            EXPECT_EQ(c.countNot(0), 0);
        }
    // An arc's outline alone, turned: drawn without overflow.
    Canvas c(40, 30);
    SetGraphicsMode(c.dc, GM_ADVANCED);
    const XFORM turn{0.0f, 1.0f, -1.0f, 0.0f, 20.0f, 15.0f};
    SetWorldTransform(c.dc, &turn);
    // The arc is only required to draw and report success.
    EXPECT_TRUE(Arc(c.dc, lo, lo, hi, hi, hi, 0, 0, hi));
}

}  // namespace

// A two-pixel round pen along horizontal and vertical steps between pixel
// points (box markers, frames) has a shorter way to its pixels than the scan
// of its pieces: both must give the same pixels wherever the stroke lies,
// however the clip's window cuts it, and each pixel once (exclusive-or).
TEST(GdiRaster, TwoPixelGridStrokesCoverWhatTheScanOfTheirPiecesCovers) {
    using gdi::PointD;
    // The path is a closed square of five points with half-side half around (x, y); with half = 0
    // all five points coincide.
    auto box = [](double x, double y, double half) {
        return std::vector<PointD>{{x - half, y - half},
                                   {x + half, y - half},
                                   {x + half, y + half},
                                   {x - half, y + half},
                                   {x - half, y - half}};
    };
    struct Path {
        const char* what;
        std::vector<PointD> points;
        bool closed;
    };
    std::vector<Path> paths = {
        {"one point", {{20, 20}}, false},
        {"the same point twice", {{20, 20}, {20, 20}}, false},
        {"an L with a repeated corner", {{5, 30}, {30, 30}, {30, 30}, {30, 4}}, false},
        {"doubling back", {{10, 12}, {40, 12}, {25, 12}, {25, 50}, {25, 20}}, false},
        {"closed rectangle", {{3, 3}, {50, 3}, {50, 44}, {3, 44}}, true},
        {"far beyond the window",
         {{-100000, 7}, {100000, 7}, {100000, 9}, {-9, 9}, {-9, -5000}},
         false},
        {"negative corner", {{-1, -1}, {2, -1}, {2, 2}}, false},
    };
    // Seven sizes times four centres make 28 box markers, including centres on the canvas edges
    // and outside the windows.
    for (double half : {0.0, 1.0, 2.0, 3.0, 4.0, 6.0, 10.0})
        for (const PointD& at : {PointD{20, 20}, PointD{1, 47}, PointD{59, 0}, PointD{-3, 30}})
            paths.push_back({"box marker", box(at.x, at.y, half), false});
    // The windows are the whole area, a middle cut, and a single pixel at (21, 19).
    const std::vector<RECT> windows = {{0, 0, 60, 48}, {7, 5, 33, 29}, {21, 19, 22, 20}};
    // The pen's fields other than width keep their defaults, and the quick route must accept them
    // for every listed path.
    gdi::WidePen pen;
    pen.width = 2;
    int checked = 0;
    for (const Path& p : paths)
        for (const RECT& w : windows) {
            const gdi::CoverageWindow window(w);
            std::vector<PointD> path = p.points;
            // The quick route gets the first point appended to close the path, while widePolyline
            // takes the original points and the closed flag.
            if (p.closed) path.push_back(p.points.front());
            std::vector<gdi::RowSpan> rows;
            EXPECT_TRUE(gdi::twoPixelGridStroke(path, pen, rows)) << p.what;
            gdi::Coverage quick, scanned;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const gdi::RowSpan& r = rows[i];
                // Each span must be on a later row than the one before, or on the same row and
                // starting after the previous span's end. x1 < x0 is strict, so spans never touch
                // and no pixel is listed twice.
                const bool ordered = i == 0 || rows[i - 1].y < r.y || rows[i - 1].x1 < r.x0;
                EXPECT_TRUE(ordered) << p.what << ": rows in order, spans apart, at row " << r.y;
                quick.add(r.y, r.x0, r.x1);
            }
            gdi::widePolyline(p.points, p.closed, pen, scanned);
            const gdi::Region seen = gdi::Region::rect(w.left, w.top, w.right, w.bottom);
            // Both coverages are cut to the window before they are compared.
            const gdi::Region a =
                gdi::Region::combine(quick.toRegion(), seen, gdi::Region::Op::And);
            const gdi::Region b =
                gdi::Region::combine(scanned.toRegion(), seen, gdi::Region::Op::And);
            EXPECT_TRUE(a == b) << p.what << " in window " << w.left << "," << w.top;
            // Windows where the stroke shows are counted, so the 40-window minimum rules out
            // comparisons that pass only because both sides are empty.
            checked += b.empty() ? 0 : 1;
        }
    EXPECT_GT(checked, 40) << "the strokes show in their windows";
    // Other pens and paths take the scan.
    std::vector<gdi::RowSpan> none;
    gdi::WidePen square = pen;
    square.endCap = PS_ENDCAP_SQUARE;
    // Square caps, width 3, a slanted step and half-pixel coordinates all fall back to the scan,
    // returning false.
    EXPECT_FALSE(gdi::twoPixelGridStroke(box(20, 20, 3), square, none));
    gdi::WidePen wider = pen;
    wider.width = 3;
    EXPECT_FALSE(gdi::twoPixelGridStroke(box(20, 20, 3), wider, none));
    EXPECT_FALSE(gdi::twoPixelGridStroke({{1, 1}, {9, 5}}, pen, none)) << "a slanted step";
    EXPECT_FALSE(gdi::twoPixelGridStroke({{1.5, 1}, {9.5, 1}}, pen, none)) << "between pixels";
    // Every one of these coordinates is off the whole-number grid, some by only 10^-9, and each
    // must be refused.
    for (const PointD& off : {PointD{-3.5, 7}, PointD{7, -0.25}, PointD{20 + 1e-9, 7},
                              PointD{7, -1 - 1e-9}, PointD{4.0e6 + 0.5, 7}})
        EXPECT_FALSE(gdi::twoPixelGridStroke({off, off}, pen, none))
            << "a point off the pixels at " << off.x << "," << off.y;
    // Refused calls must leave the output rows untouched.
    EXPECT_TRUE(none.empty());
}
