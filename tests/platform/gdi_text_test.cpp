// Text drawn with real fonts: placement against the measured extent,
// rotation, alignment and the face mapping.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gdi_test_support.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/metafile.h"

using namespace win;
using gdi_test::Canvas;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

HFONT arial(int height, int weight, int escapement = 0) {
    return CreateFontA(height, 0, escapement, escapement, weight, 0, 0, 0, ANSI_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, "Arial");
}

// Every printable letter of the code page, once.
std::string printableLetters() {
    std::string letters;
    for (int b = 33; b < 256; ++b)
        letters += static_cast<char>(b);
    return letters;
}

// Selects a 16-pixel bold face and measures "Gravity", then draws it from a baseline origin and
// checks the ink against the cell the measurements predict.
TEST(GdiText, GlyphsLieInsideTheMeasuredBox) {
    Canvas c(200, 60);
    HFONT font = arial(-16, FW_BOLD);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
    SIZE ext;
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc, "Gravity", 7, &ext));
    // The extent's height is the whole cell, ascent plus descent, so it equals tmHeight.
    EXPECT_EQ(ext.cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16) << "negative height is the em height";
    EXPECT_GT(ext.cx, 40);
    EXPECT_LT(ext.cx, 90);
    const int x = 20, y = 40;
    TextOutA(c.dc, x, y, "Gravity", 7);
    const RECT ink = c.inkBox(kWhite);
    // Guards the bounds checks below: with no ink, inkBox has no meaningful box to compare.
    ASSERT_GT(c.countNot(kWhite), 50);
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.right, x + ext.cx);
    // TA_BASELINE puts y on the baseline, so the cell's top is y - tmAscent and its bottom that
    // top plus ext.cy.
    EXPECT_GE(ink.top, y - tm.tmAscent);
    EXPECT_LE(ink.bottom, y - tm.tmAscent + ext.cy);
    // The glyphs fill most of the box: capital height and descender of "y".
    EXPECT_LE(ink.top, y - 10);
    EXPECT_GE(ink.bottom, y + 2);
    // The right edge may fall short of the advance only by a few pixels of side bearing.
    EXPECT_GE(ink.right, x + ext.cx - 3);
    // Only two colours: aliased glyphs.
    for (std::uint32_t p : c.surface.pixels)
        ASSERT_TRUE(p == kWhite || p == 0);
    // The font is deselected before it is deleted, because GDI does not delete an object that is
    // still selected into a DC.
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// A metafile or a page may ask for letters far larger than the target: the
// part that shows is drawn, and only that part costs work (each glyph was
// rasterised whole, millions of pixels a letter, seconds for a line of text
// on a small bitmap). Work is counted in glyph pixels rasterised.
TEST(GdiText, LettersFarLargerThanTheTargetCostOnlyWhatShows) {
    Canvas c(64, 64);
    // A negative height asks for a 100000-pixel em on a 64 x 64 bitmap.
    HFONT font = arial(-100000, FW_BOLD);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
    const std::string text(200, 'W');
    // The counter keeps counting across the process, so only the difference around the call
    // belongs to this text.
    const std::uint64_t before = gdi::glyphPixelsRasterised();
    // With the baseline at y 1000, the bitmap's rows lie inside the letters' ascent, so the first
    // W reaches the bitmap.
    TextOutA(c.dc, -300, 1000, text.data(), static_cast<int>(text.size()));
    // For 200 letters the bound is 200 * 64 * 64 = 819200 pixels, one bitmap area per letter.
    EXPECT_LE(gdi::glyphPixelsRasterised() - before, text.size() * 64 * 64)
        << "no letter costs more than the bitmap's area";
    EXPECT_GT(c.countNot(kWhite), 0) << "a stroke of the letters crosses the bitmap";
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// Every letter of the code page, far larger than the target: those wholly
// beyond the clip cost only the test of their box, wherever they lie; those
// across it, at most the target's area each.
TEST(GdiText, LettersBeyondTheClipCostOnlyTheirBoxTest) {
    const std::string letters = printableLetters();
    const int n = static_cast<int>(letters.size());
    // Zero advances keep every letter at the pen origin, so their placement does not depend on the
    // widths of earlier letters.
    std::vector<INT> stacked(letters.size(), 0);  // every letter at the same pen position
    struct Place {
        const char* name;
        int x, y;
        const INT* dx;
        bool shows;
    };
    // Each place is played into a fresh canvas. The first four are expected to leave the bitmap
    // blank at zero cost, and the last is expected to show ink.
    const Place places[] = {
        {"right of the bitmap", 70, 1000, nullptr, false},
        {"above it", -300, -2600, nullptr, false},
        {"below it", -300, 3000, nullptr, false},
        {"left of it, stacked", -5000, 1000, stacked.data(), false},
        {"across it, stacked", -300, 1000, stacked.data(), true},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        Canvas c(64, 64);
        HFONT font = arial(-99000, FW_NORMAL);
        SelectObject(c.dc, font);
        SetBkMode(c.dc, TRANSPARENT);
        SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
        const std::uint64_t before = gdi::glyphPixelsRasterised();
        // A null dx array lets the font's own advances space the letters.
        ExtTextOutA(c.dc, p.x, p.y, 0, nullptr, letters.data(), static_cast<UINT>(n), p.dx);
        const std::uint64_t cost = gdi::glyphPixelsRasterised() - before;
        if (p.shows) {
            EXPECT_GT(c.countNot(kWhite), 0);
            EXPECT_LE(cost, letters.size() * 64 * 64);
        } else {
            EXPECT_EQ(c.countNot(kWhite), 0);
            // Zero here means a letter judged outside the clip by its box is never rasterised at
            // all.
            EXPECT_EQ(cost, 0u);
        }
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

// The part of a large letter that shows is the part of the whole letter,
// wherever the target cuts it.
TEST(GdiText, ALargeLetterCutByTheTargetShowsItsOwnPart) {
    const char* letters = "WgQ@";
    // An escapement of 300 tenths of a degree turns the letters 30 degrees, so each window cuts
    // them on a slant.
    HFONT font = arial(-600, FW_BOLD, 300);
    Canvas whole(900, 900);
    SelectObject(whole.dc, font);
    SetBkMode(whole.dc, TRANSPARENT);
    SetTextAlign(whole.dc, TA_BASELINE | TA_LEFT);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(letters[i]);
        const RECT all{0, 0, 900, 900};
        // The reference canvas is reused for each letter, so it is cleared to white first.
        FillRect(whole.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutA(whole.dc, 150, 700, letters + i, 1);
        ASSERT_GT(whole.countNot(kWhite), 10000);
        // Windows of the whole picture, each cut out by a small target.
        const POINT corners[] = {{150, 150}, {300, 420}, {420, 280}, {0, 600}};
        for (const POINT& at : corners) {
            Canvas part(130, 110);
            SelectObject(part.dc, font);
            SetBkMode(part.dc, TRANSPARENT);
            SetTextAlign(part.dc, TA_BASELINE | TA_LEFT);
            // Moving the origin by -at puts the small target's top-left at that corner of the
            // reference picture; for (300, 420) the origin becomes (-150, 280).
            TextOutA(part.dc, 150 - at.x, 700 - at.y, letters + i, 1);
            int differ = 0;
            for (int y = 0; y < 110; ++y)
                for (int x = 0; x < 130; ++x)
                    differ += part.at(x, y) != whole.at(at.x + x, at.y + y);
            EXPECT_EQ(differ, 0) << "window at " << at.x << "," << at.y;
            SelectObject(part.dc, GetStockObject(SYSTEM_FONT));
        }
    }
    SelectObject(whole.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// The slow file of the field: two text records of large distinct letters
// played into a small bitmap.
TEST(GdiText, AMetafileOfLargeDistinctLettersCostsWhatShows) {
    const std::string letters = printableLetters();
    // The frame is given in hundredths of a millimetre, as CreateEnhMetaFile expects.
    const RECT frame{0, 0, 1693, 1693};
    HDC rec = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    SetBkMode(rec, TRANSPARENT);
    // This records two TextOut calls of the same 223 letters; the second is turned 90 degrees.
    for (const int height : {-97000, -98000}) {
        HFONT font = arial(height, FW_NORMAL, height == -98000 ? 900 : 0);
        HGDIOBJ old = SelectObject(rec, font);
        TextOutA(rec, -800, 1500, letters.data(), static_cast<int>(letters.size()));
        // The previous font is restored so the recorded font can be deleted while the recording DC
        // stays open.
        SelectObject(rec, old);
        DeleteObject(font);
    }
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    Canvas c(64, 64);
    const RECT all{0, 0, 64, 64};
    const std::uint64_t before = gdi::glyphPixelsRasterised();
    // PlayEnhMetaFile scales the recorded frame into the 64 x 64 rectangle, so the letters shrink
    // but stay far larger than the bitmap.
    ASSERT_TRUE(PlayEnhMetaFile(c.dc, emf, &all));
    // The bound is two records of 223 letters, each capped at the 4096-pixel bitmap area.
    EXPECT_LE(gdi::glyphPixelsRasterised() - before, 2 * letters.size() * 64 * 64);
    EXPECT_GT(c.countNot(kWhite), 0);
    DeleteEnhMetaFile(emf);
}

// An escapement of 900 tenths of a degree turns the baseline to point up the screen from the
// origin at (40, 170).
TEST(GdiText, EscapementNinetyRunsUpwards) {
    Canvas c(80, 200);
    HFONT font = arial(-16, FW_BOLD, 900);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
    SIZE ext;
    GetTextExtentPoint32A(c.dc, "Gravity", 7, &ext);
    TextOutA(c.dc, 40, 170, "Gravity", 7);
    const RECT ink = c.inkBox(kWhite);
    // The text starts at the origin, so the ink ends near y 170 and rises about ext.cx above it.
    EXPECT_GE(ink.bottom, 165);
    EXPECT_LE(ink.bottom, 171);
    EXPECT_LE(ink.top, 170 - ext.cx + 4);
    EXPECT_GE(ink.top, 170 - ext.cx - 1);
    EXPECT_LT(ink.right - ink.left, 22) << "a column as wide as the text is high";
    // Rotated counter-clockwise, the glyphs' tops lie to the left of the vertical baseline, and
    // only descenders may pass x 40.
    EXPECT_LE(ink.right, 40 + 5) << "glyph tops point left of the baseline";
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// With TA_RIGHT the reference point is the end of the text. OPAQUE fills the whole cell in green,
// so the ink box is the cell itself: right 150, left 150 - ext.cx, height ext.cy.
TEST(GdiText, AlignmentAndOpaqueBackground) {
    Canvas c(200, 40);
    HFONT font = arial(-14, FW_NORMAL);
    SelectObject(c.dc, font);
    SIZE ext;
    GetTextExtentPoint32A(c.dc, "Model", 5, &ext);
    SetTextAlign(c.dc, TA_BASELINE | TA_RIGHT);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 255, 0));
    TextOutA(c.dc, 150, 30, "Model", 5);
    const RECT ink = c.inkBox(kWhite);
    EXPECT_EQ(ink.right, 150);
    EXPECT_EQ(ink.left, 150 - ext.cx);
    EXPECT_EQ(ink.bottom - ink.top, ext.cy);

    // TA_UPDATECP continues where the previous text ended.
    Canvas d(200, 40);
    SelectObject(d.dc, font);
    // With TA_UPDATECP the x and y arguments of TextOut are ignored. Text starts at the current
    // position, which then advances by the extent: from (10, 30) to (10 + ext.cx, 30).
    SetTextAlign(d.dc, TA_UPDATECP | TA_BASELINE);
    MoveToEx(d.dc, 10, 30, nullptr);
    TextOutA(d.dc, 0, 0, "Model", 5);
    POINT cp;
    GetCurrentPositionEx(d.dc, &cp);
    EXPECT_EQ(cp.x, 10 + ext.cx);
    EXPECT_EQ(cp.y, 30);
    // Both canvases share the one font, so it is deselected from each before it is deleted.
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, ClippedTextStaysInsideItsRectangle) {
    Canvas c(200, 40);
    HFONT font = arial(-20, FW_BOLD);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    // TA_TOP makes y 5 the top of the cell rather than the baseline.
    SetTextAlign(c.dc, TA_TOP);
    RECT r{10, 0, 30, 40};
    // The text starts at x 5 but is clipped to x 10..30, so ink is cut on both sides.
    ExtTextOutA(c.dc, 5, 5, ETO_CLIPPED, &r, "WWWW", 4, nullptr);
    const RECT ink = c.inkBox(kWhite);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);
    SetBkColor(c.dc, RGB(0, 0, 255));
    RECT o{100, 5, 150, 25};
    // ETO_OPAQUE with no string only fills the rectangle with the background colour. The right and
    // bottom edges are exclusive: (149, 24) is blue and (150, 24) stays white.
    ExtTextOutA(c.dc, 0, 0, ETO_OPAQUE, &o, nullptr, 0, nullptr);
    EXPECT_EQ(c.at(100, 5), 0x0000FFu);
    EXPECT_EQ(c.at(149, 24), 0x0000FFu);
    EXPECT_EQ(c.at(150, 24), kWhite);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// mappedFamily chooses an installed family from the face name and character set. Symbol is the one
// case that asks for SYMBOL_CHARSET.
TEST(GdiText, FacesMapToInstalledFamilies) {
    struct Case {
        const char* face;
        BYTE charset;
        const char* family;
    };
    const Case cases[] = {{"Arial", ANSI_CHARSET, "Liberation Sans"},
                          {"MS Sans Serif", ANSI_CHARSET, "Liberation Sans"},
                          {"Times New Roman", ANSI_CHARSET, "Liberation Serif"},
                          {"Courier New", ANSI_CHARSET, "Liberation Mono"},
                          {"Symbol", SYMBOL_CHARSET, "DejaVu Sans"}};
    for (const Case& k : cases) {
        LOGFONTA lf;
        lf.lfHeight = -12;
        lf.lfCharSet = k.charset;
        std::strcpy(lf.lfFaceName, k.face);
        EXPECT_EQ(gdi::mappedFamily(lf), k.family) << k.face;
    }
    LOGFONTA sym;
    sym.lfHeight = -12;
    std::strcpy(sym.lfFaceName, "Symbol");
    // Under the Symbol face, codePoint maps Latin bytes to Greek letters: 'a' becomes alpha and
    // 'W' becomes capital omega.
    auto f = gdi::realizeFont(sym);
    EXPECT_EQ(f->codePoint('a'), U'\u03B1');
    EXPECT_EQ(f->codePoint('W'), U'\u03A9');
    LOGFONTA wd;
    wd.lfHeight = -12;
    std::strcpy(wd.lfFaceName, "Wingdings");
    auto w = gdi::realizeFont(wd);
    // Wingdings bytes map to dingbat characters: 0xFC to a check mark and 0xFB to a ballot X.
    EXPECT_EQ(w->codePoint(0xFC), U'\u2713');
    EXPECT_EQ(w->codePoint(0xFB), U'\u2717');
    // Glyph index 0 is the font's missing-glyph slot, so a nonzero index means the character is
    // drawable.
    EXPECT_NE(w->glyphIndex(0xFC), 0u) << "the check mark has a glyph";
    LOGFONTA arialLf;
    arialLf.lfHeight = -12;
    std::strcpy(arialLf.lfFaceName, "Arial");
    auto a = gdi::realizeFont(arialLf);
    // Under CP1252, byte 0x80 is the euro sign and 0xE9 is e with an acute accent.
    EXPECT_EQ(a->codePoint(0x80), U'\u20AC') << "CP1252 bytes are shown as their characters";
    EXPECT_NE(a->glyphIndex(0xE9), 0u);
}

TEST(GdiText, DrawTextCentresASingleLine) {
    Canvas c(200, 40);
    HFONT font = arial(-12, FW_NORMAL);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 200, 40};
    // DrawText takes "&" as a mnemonic prefix and does not draw it, so the ink is that of "Open",
    // centred both ways in the 200 x 40 rectangle.
    DrawTextA(c.dc, "&Open", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SIZE ext;
    GetTextExtentPoint32A(c.dc, "Open", 4, &ext);
    const RECT ink = c.inkBox(kWhite);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 4);
    RECT calc{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and widens the empty rectangle to the measured line, whose right
    // edge equals the extent.
    DrawTextA(c.dc, "Open", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, ext.cx);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, DrawTextBreaksWordsToFitTheRectangle) {
    Canvas c(120, 100);
    HFONT font = arial(-12, FW_NORMAL);
    SelectObject(c.dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(c.dc, &tm);
    // A 60-pixel width is narrow enough to need at least three lines.
    RECT calc{0, 0, 60, 0};
    const char* text = "model of the gravity profile";
    // DrawText returns the height of the text; with DT_CALCRECT it also sets the rectangle's
    // bottom to that height.
    const int height = DrawTextA(c.dc, text, -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(height, 3 * tm.tmHeight);
    EXPECT_EQ(calc.bottom, height);
    EXPECT_LE(calc.right, 60);
    RECT r{0, 0, 60, 100};
    SetBkMode(c.dc, TRANSPARENT);
    DrawTextA(c.dc, text, -1, &r, DT_WORDBREAK);
    const RECT ink = c.inkBox(kWhite);
    EXPECT_LE(ink.right, 60);
    EXPECT_GT(ink.bottom, 2 * tm.tmHeight);
    EXPECT_LE(ink.bottom, height);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// A word wider than the whole line (a long path in a message) is broken
// where the line ends, so that every piece of it shows within the width.
TEST(GdiText, DrawTextBreaksAWordWiderThanTheLineWhereTheLineEnds) {
    Canvas c(120, 200);
    HFONT font = arial(-12, FW_NORMAL);
    SelectObject(c.dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(c.dc, &tm);
    // The path has no spaces, so word breaking alone cannot split it.
    const std::string path = "/" + std::string(40, 'm') + "/" + std::string(40, 'w') + "/end.dat";
    const std::string text = "cannot open " + path;
    SIZE whole;
    GetTextExtentPoint32A(c.dc, path.data(), static_cast<int>(path.size()), &whole);
    RECT calc{0, 0, 100, 0};
    const int height = DrawTextA(c.dc, text.c_str(), -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_LE(calc.right, 100);
    // The path takes as many lines as its width asks for, after the first.
    EXPECT_GE(height, (1 + whole.cx / 100) * tm.tmHeight);
    RECT r{0, 0, 100, 200};
    SetBkMode(c.dc, TRANSPARENT);
    DrawTextA(c.dc, text.c_str(), -1, &r, DT_WORDBREAK);
    const RECT ink = c.inkBox(kWhite);
    EXPECT_LE(ink.right, 100);
    // The ink must reach into the last line, so every piece of the broken path is drawn.
    EXPECT_GT(ink.bottom, height - tm.tmHeight);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

}  // namespace
