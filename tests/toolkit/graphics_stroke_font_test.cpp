/*
 * These tests check stroke-font text drawing. The fixture resets the stroke-font state, draws on a
 * 400 x 300 target whose user units match its size, and records each screen request. Each test
 * picks a font with GrTextFont or a font-family call, draws with DrawTextAt, and then checks
 * either the recorded requests or the fields of the installed font. drawnRuns reduces the log to
 * run sizes, so glyph shapes can be compared without their coordinates. The last test reads the
 * built-in font tables directly and checks their start arrays and glyph grammar against
 * GlyphCoordinate and GlyphRuns.
 */
#include <cmath>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "toolkit/graphics/stroke_font.h"
#include "toolkit/graphics/stroke_font_builtin.h"
#include "toolkit/graphics/text_output.h"
#include "toolkit/graphics/text_state.h"

namespace tk::test {
namespace {

// Stroke text on a 400 x 300 window target whose requests are recorded
// (hardcopy registered but off), with the standard font installed.
class StrokeFontTest : public GraphicsTest {
  protected:
    // The font state is reset before the target and units are set, so a font installed by an
    // earlier test never carries over into this one.
    void SetUp() override {
        GraphicsTest::SetUp();
        ResetStrokeFontState();
        useTarget(400, 300);
        // User units equal to the target's pixel size make user and device coordinates scale one
        // to one.
        GrUnits(0, 0, 400, 300);
        recordBoth(false);
    }
    void TearDown() override {
        // The reset is repeated on the way out so that later suites also start from the standard
        // font.
        ResetStrokeFontState();
        GraphicsTest::TearDown();
    }
    // The sizes of the runs drawn on the screen: 2 for a line request, the
    // point count for a polyline, the point count for a filled polygon.
    std::vector<int> drawnRuns() const {
        std::vector<int> out;
        for (const Sent& s : sent) {
            // Only side 1 entries count, and any request code other than the four listed adds
            // nothing.
            if (s.side != 1) continue;
            if (s.code == 2) out.push_back(2);
            if (s.code == 32 || s.code == 15 || s.code == 16) out.push_back(s.block.count);
        }
        return out;
    }
};

TEST_F(StrokeFontTest, StandardFontIsInstalledAfterResetWithTheEuroInSlot127) {
    // Installing a font under another name first makes the check meaningful, because without the
    // reset fontName would still read other.chr.
    InstallStrokeFont(1, 1, 1, 1, 8, 0, 1, 0, "other.chr", "0011", {}, {});
    ResetGraphicsState();
    const StrokeFontGlyphs& f = installedStrokeFont();
    EXPECT_EQ(f.fontName, "standard.chr");
    EXPECT_EQ(f.hasCode127, 1);
    EXPECT_EQ(f.drawnAsStrokes, 1);
    EXPECT_EQ(f.preferredTextMode, 0);
    EXPECT_EQ(f.installedFontBold, 0);
    // Code 128 maps to 127 only because this font has a code-127 glyph; the symbol font test below
    // maps it to 32 instead.
    EXPECT_EQ(MapCharacterCode(128), 127);
    EXPECT_EQ(GlyphOfCode(127), "63522214192B5B6Au0656u0767");
    EXPECT_EQ(GlyphOfCode(33), "3233u363B");
    EXPECT_EQ(GlyphOfCode(65), "023B62u1555");
}

TEST_F(StrokeFontTest, EachCodeDrawsTheRunsOfItsGlyph) {
    struct Case {
        const char* text;
        std::vector<int> runs;
    };
    // Runs come out in string order: "!A" is just "!" {2,2} followed by "A" {3,2}, and blank
    // glyphs add nothing.
    const Case cases[] = {
        {"!", {2, 2}},          {"A", {3, 2}},
        {"g", {4, 8}},          {"\x80", {8, 2, 2}},  // code 128 is the euro of slot 127
        {"\x7f", {}},           {"\x05", {}},         // blanks
        {"\xc4", {3, 2, 5, 5}},                       // capital A with diaeresis
        {"!A", {2, 2, 3, 2}},
    };
    GrTextFont(1);
    for (const Case& c : cases) {
        // The log is cleared for each case so that drawnRuns sees only this string's requests.
        clearLogs();
        DrawTextAt(200.0f, 150.0f, c.text);
        EXPECT_EQ(drawnRuns(), c.runs) << c.text;
    }
}

TEST_F(StrokeFontTest, GlyphPointsAreScaledIntoTheCell) {
    GrTextFont(1);
    SetTextAttributes(0);
    const GraphicsState& g = graphicsState();
    DrawTextAt(100.0f, 100.0f, "!");
    const float W = g.charWidthFraction * g.rotDevSpanX, H = g.charHeightFraction * g.rotDevSpanY;
    const float sx = W / 7.68f, sy = H / 11.88f;
    float px = 0, py = 0;
    WorldToDevice(100.0f, 100.0f, px, py);
    // The 6-unit design box is centred in the cell, its origin half a
    // character height below the middle line.
    const float gx = px + 0.5f * (W - 6.0f * sx), gy = py - 0.5f * H;
    const auto drawn = lines(1);
    ASSERT_EQ(drawn.size(), 2u);
    // The first line's second point is the design point (3,2), scaled by sx and sy from the glyph
    // origin.
    EXPECT_NEAR(drawn[0].block.fx[1], gx + 3 * sx, 1e-3);
    EXPECT_NEAR(drawn[0].block.fy[1], gy + 2 * sy, 1e-3);
    EXPECT_NEAR(drawn[1].block.fy[2], gy + 11 * sy, 1e-3);
}

TEST_F(StrokeFontTest, ItalicShearsTheTopOfAGlyph) {
    GrTextFont(1, 2);
    SetTextAttributes(0);
    const GraphicsState& g = graphicsState();
    // A style of 2 is the italic bit, which sets the slant.
    EXPECT_FLOAT_EQ(g.textSlant, 0.4663f);
    DrawTextAt(100.0f, 100.0f, "!");
    const float W = g.charWidthFraction * g.rotDevSpanX, H = g.charHeightFraction * g.rotDevSpanY;
    const auto bar = lines(1)[1].block;  // (3,6)-(3,11)
    const float rise = bar.fy[2] - bar.fy[1];
    // The slant is measured in cell proportions, so a device rise r shifts x by 0.4663 times W/H
    // times r; with W equal to H, a rise of 10 gives a shift of 4.663.
    EXPECT_NEAR(bar.fx[2] - bar.fx[1], 0.4663f * W / H * rise, 1e-3);
}

TEST_F(StrokeFontTest, ProportionalModeNarrowsTheSmallStandardGlyphs) {
    GrTextFont(1);
    SetTextAttributes(0);
    const GraphicsState& g = graphicsState();
    const float W = g.charWidthFraction * g.rotDevSpanX;
    auto crossbar = [&] {
        clearLogs();
        DrawTextAt(100.0f, 100.0f, "A");
        const auto b = lines(1).back().block;  // (1,5)-(5,5)
        return b.fx[2] - b.fx[1];
    };
    EXPECT_NEAR(crossbar(), 4 * W / 7.68f, 1e-3);
    graphicsState().textMode = 1;
    // Setting textMode to 1 gives proportional layout, which draws the standard font's small
    // glyphs at three quarters width: the 4-unit crossbar spans 3 units' worth.
    EXPECT_NEAR(crossbar(), 0.75f * 4 * W / 7.68f, 1e-3);
}

TEST_F(StrokeFontTest, BoldStrokesUseDoubledWidthsOnlyForTheString) {
    std::vector<int> widthsAtLines;
    int widthRequests = 0;
    SetScreenDriver([&](int code) {
        // The driver records the line width that is in force at each line or polyline request.
        if (code == 2 || code == 32) widthsAtLines.push_back(graphicsState().lineWidthScreen);
        if (code == 30) ++widthRequests;
    });
    GrTextFont(1, 1);
    DrawTextAt(100.0f, 100.0f, "!");
    EXPECT_EQ(widthsAtLines, (std::vector<int>{2, 2}));
    // Two width requests are made: one doubles the width for the string and the other restores it,
    // as the next check confirms.
    EXPECT_EQ(widthRequests, 2);
    EXPECT_EQ(graphicsState().lineWidthScreen, 1);
}

TEST_F(StrokeFontTest, UnderlineOfStrokeTextSpansTheString) {
    GrTextFont(1, 4);
    SetTextAttributes(0);
    const GraphicsState& g = graphicsState();
    // Style 4 underlines the string. "--" spans two cells, so the line runs from px to px + 2W, at
    // 0.45 H below the point.
    DrawTextAt(100.0f, 100.0f, "--");
    const float W = g.charWidthFraction * g.rotDevSpanX, H = g.charHeightFraction * g.rotDevSpanY;
    const auto line = lines(1).back().block;
    float px = 0, py = 0;
    WorldToDevice(100.0f, 100.0f, px, py);
    EXPECT_NEAR(line.fx[1], px, 1e-3);
    EXPECT_NEAR(line.fx[2], px + 2 * W, 1e-3);
    EXPECT_NEAR(line.fy[1], py - 0.45f * H, 1e-3);
}

TEST_F(StrokeFontTest, FilledFontsFillEachOutlineAndFollowTheBoldBit) {
    StrokeFontSwiss();
    GrTextFont(1, 1);  // bold: the family's bold member is installed
    EXPECT_EQ(installedStrokeFont().fontName, "swissbld.chr");
    EXPECT_EQ(installedStrokeFont().installedFontBold, 1);
    EXPECT_EQ(graphicsState().textMode, 1);
    std::vector<int> fillAtPolygons;
    SetScreenDriver([&](int code) {
        // Fill is on only during each outline polygon. Afterwards textFill returns to 0 and the
        // user's fillStyle of 2 is left alone.
        if (code == 15 || code == 16) fillAtPolygons.push_back(graphicsState().textFill);
    });
    graphicsState().fillStyle = 2;
    DrawTextAt(200.0f, 150.0f, "o!");
    EXPECT_EQ(fillAtPolygons, (std::vector<int>{1, 1, 1}));  // "o" one outline, "!" two
    EXPECT_EQ(graphicsState().fillStyle, 2);
    EXPECT_EQ(graphicsState().textFill, 0);
    // Leaving the font number unset keeps the Swiss family, and style 0 brings back its plain
    // member.
    GrTextFont(std::nullopt, 0);
    EXPECT_EQ(installedStrokeFont().fontName, "swiss.chr");
    EXPECT_EQ(installedStrokeFont().installedFontBold, 0);
    // The standard font is drawn with strokes and has no bold variant.
    DefaultStrokeFont();
    GrTextFont(std::nullopt, 1);
    EXPECT_EQ(installedStrokeFont().fontName, "standard.chr");
}

TEST_F(StrokeFontTest, SymbolFontsHaveNoCode127AndRestoreTheFontBefore) {
    GrTextFont(1);
    SymbolFontSelect(1);
    EXPECT_EQ(installedStrokeFont().fontName, "symbols.chr");
    EXPECT_EQ(installedStrokeFont().hasCode127, 0);
    EXPECT_EQ(MapCharacterCode(128), 32);
    DrawTextAt(200.0f, 150.0f, "\x80");
    EXPECT_TRUE(drawnRuns().empty());
    // A second select while the symbol font is already in use must not overwrite the saved font.
    // The restore below therefore still brings back the standard font and replaces the hand-set
    // bold flag.
    SymbolFontSelect(1);  // still selected: nothing saved again
    installedStrokeFont().installedFontBold = 1;
    SymbolFontSelect(0);
    EXPECT_EQ(installedStrokeFont().fontName, "standard.chr");
    EXPECT_EQ(installedStrokeFont().hasCode127, 1);
    EXPECT_EQ(installedStrokeFont().installedFontBold, 0);
    // The stroke font chosen by GrTextFont(1) is still selected after the restore.
    EXPECT_EQ(graphicsState().strokeFontSelected, 1);
    StrokeFontSymbol();
    EXPECT_EQ(installedStrokeFont().fontName, "symbol.chr");
    EXPECT_EQ(installedStrokeFont().hasCode127, 0);
}

TEST_F(StrokeFontTest, RestoringWithNothingSavedKeepsTheInstalledFont) {
    // Passing false restores; with nothing saved, the installed standard font stays as it is, with
    // a usable cell width.
    FontStateSaveRestore(false);
    EXPECT_EQ(installedStrokeFont().fontName, "standard.chr");
    EXPECT_GT(installedStrokeFont().cellWidth, 0.0f);
}

TEST_F(StrokeFontTest, WidthTableResetsByCode) {
    charWidths()[65] = 3.0f;
    charWidths()[127] = 3.0f;
    charWidths()[200] = 3.0f;
    // A single code resets just its own entry, and 128 resets slot 127. Entry 200 keeps its 3.0
    // until the full reset below.
    YYCHSPACE(65);
    YYCHSPACE(128);
    EXPECT_FLOAT_EQ(charWidths()[65], 1.11f);
    EXPECT_FLOAT_EQ(charWidths()[127], 0.74f);
    EXPECT_FLOAT_EQ(charWidths()[200], 3.0f);
    for (int bad : {127, 31, 160, 256, -1}) {
        toolkitState().LastErrorNumber = 0;
        YYCHSPACE(bad);
        EXPECT_EQ(toolkitState().LastErrorNumber, 66) << bad;
    }
    // Code 0 resets the whole table, so entry 200 returns to its default of 1.02.
    YYCHSPACE(0);
    EXPECT_FLOAT_EQ(charWidths()[200], 1.02f);
}

// Every glyph of every built-in font follows the glyph grammar: runs of 2 to
// 100 points of two coordinate characters, single separators between runs
// (one trailing separator allowed), and it has at least one run. The
// outline fonts of the Latin letters also draw the code page's characters
// 129 to 159, every one it assigns.
TEST(StrokeFontData, EveryGlyphOfEveryFontFollowsTheGrammar) {
    ASSERT_EQ(BuiltinStrokeFonts().size(), 9u);
    int withTypographic = 0;
    for (const BuiltinStrokeFont& font : BuiltinStrokeFonts()) {
        SCOPED_TRACE(std::string(font.name));
        // Flag bit 2 marks a font with a glyph for code 127, which adds one lower start.
        const bool has127 = (font.flags & 2) != 0;
        // Each start table holds one entry more than its glyph count, because a glyph's length is
        // the next start minus its own: 96 entries give 95 glyphs and 95 give 94, for totals of
        // 190 or 189.
        ASSERT_EQ(font.lowerStarts.size(), has127 ? 96u : 95u);
        ASSERT_EQ(font.upperStarts.size(), 96u);
        EXPECT_LE(font.glyphs.size(), static_cast<std::size_t>(kGlyphTextSize));
        // Starts are 1-based offsets into the glyph text, hence the -1 in each substr and a final
        // start of size + 1.
        EXPECT_EQ(font.lowerStarts.front(), 1);
        const std::span<const int> last =
            font.middleStarts.empty() ? font.upperStarts : font.middleStarts;
        EXPECT_EQ(static_cast<std::size_t>(last.back()), font.glyphs.size() + 1);
        std::vector<std::string_view> glyphs;
        for (std::size_t i = 0; i + 1 < font.lowerStarts.size(); ++i)
            glyphs.push_back(font.glyphs.substr(font.lowerStarts[i] - 1,
                                                font.lowerStarts[i + 1] - font.lowerStarts[i]));
        for (std::size_t i = 0; i + 1 < font.upperStarts.size(); ++i)
            glyphs.push_back(font.glyphs.substr(font.upperStarts[i] - 1,
                                                font.upperStarts[i + 1] - font.upperStarts[i]));
        ASSERT_EQ(glyphs.size(), has127 ? 190u : 189u);
        if (!font.middleStarts.empty()) {
            ++withTypographic;
            ASSERT_EQ(font.middleStarts.size(), 33u);
            // The middle table continues exactly where the upper table ends.
            EXPECT_EQ(font.middleStarts.front(), font.upperStarts.back());
            for (int code = 129; code < 160; ++code) {
                // The index is code - 128, so code 129 reads middleStarts[1] to [2], and entry 0
                // serves only as the table's starting point.
                const std::size_t i = static_cast<std::size_t>(code - 128);
                const int length = font.middleStarts[i + 1] - font.middleStarts[i];
                // Glyphs for the codes with a width of their own, none for
                // the code page's unassigned ones.
                EXPECT_EQ(length > 0, DefaultCharWidth(code) > 0.0f) << code;
                if (length > 0)
                    glyphs.push_back(font.glyphs.substr(font.middleStarts[i] - 1,
                                                        static_cast<std::size_t>(length)));
            }
        }
        for (std::string_view glyph : glyphs) {
            SCOPED_TRACE(std::string(glyph));
            std::size_t runs = 0, p = 0;
            while (p < glyph.size()) {
                std::size_t points = 0;
                // Coordinates are consumed in pairs; the first non-coordinate character ends the
                // run.
                while (p + 1 < glyph.size() && GlyphCoordinate(glyph[p]) >= 0 &&
                       GlyphCoordinate(glyph[p + 1]) >= 0) {
                    p += 2;
                    ++points;
                }
                EXPECT_GE(points, 2u);
                EXPECT_LE(points, 100u);
                ++runs;
                if (p < glyph.size()) {
                    // If the loop stopped on a coordinate character, only one coordinate was left,
                    // which means the count was odd.
                    EXPECT_LT(GlyphCoordinate(glyph[p]), 0) << "odd coordinate count";
                    ++p;  // the separator
                }
            }
            EXPECT_GE(runs, 1u);
            // GlyphRuns must split the glyph into the same number of runs as this hand parse.
            EXPECT_EQ(GlyphRuns(glyph).size(), runs);
        }
    }
    EXPECT_EQ(withTypographic, 6);  // fixed, roman, swiss, plain and bold
}

}  // namespace
}  // namespace tk::test
