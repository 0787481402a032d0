// The SVG driver: the document, its line, fill and text groups, clip paths,
// text content, and pictures that xmllint finds well formed and
// rsvg-convert renders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "output_test_support.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/svg_driver.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::drawSample;
using test::countStarting;
using test::fileLines;
using test::quoted;
using test::runCommand;

// Half a point, the width every output starts with, on a page of points.
const char* kBlackGroup =
    "<g style=\"fill:none;stroke:#000000;stroke-dasharray:none;stroke-width:0.5;"
    "stroke-linejoin:miter;stroke-linecap:butt\">";

// Adds readersComplain to test::OutputFileTest, which supplies start, folder and the option
// helpers.
class SvgOutput : public test::OutputFileTest {
  protected:
    // xmllint's and rsvg-convert's complaints, empty when both are content.
    std::string readersComplain(const fs::path& file) {
        // xmllint --noout prints nothing for a well-formed file. rsvg-convert must render the file
        // to picture.png, which each call overwrites.
        const auto lint = runCommand("xmllint --noout " + quoted(file) + " 2>&1");
        const auto png = folder / "picture.png";
        const auto render =
            runCommand("rsvg-convert -o " + quoted(png) + " " + quoted(file) + " 2>&1");
        std::string complaints = lint.output + render.output;
        if (lint.status != 0) complaints += "xmllint failed\n";
        // A render that exits with 0 but leaves no PNG also counts as a failure.
        if (render.status != 0 || !fs::exists(png)) complaints += "rsvg-convert failed\n";
        // The result is both tools' output plus a marker for each failure, so an empty string
        // means both succeeded without a message.
        return complaints;
    }
};

TEST_F(SvgOutput, DocumentHeadsOneGroupAndNewGroupsOnlyForChanges) {
    // Driver 3 writes SVG on a 640 by 480 page with y flipped, so unit (0, 0) becomes 0, 480.
    const auto file = start(3, "groups.svg");
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.svg");
    GrColourN(223);
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    // Selecting colour 223 again changes nothing, so the second line stays in the first group.
    GrColourN(223);
    LineBetweenUnits(0.0f, 1.0f, 1.0f, 0.0f);
    // Option 9 at 10 changes the stroke width from 0.5 to 1. The open group is closed and a new
    // one opened that differs only in that width.
    HardcopyOptionSet(9, 10);
    LineBetweenUnits(0.0f, 0.5f, 1.0f, 0.5f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const std::vector<std::string> expected = {
        "<?xml version=\"1.0\"?>",
        "<!DOCTYPE svg SYSTEM \"\">",
        "<svg width=\"640\" height=\"480\" xmlns=\"http://www.w3.org/2000/svg\">",
        kBlackGroup,
        "<line x1=\"0\" y1=\"480\" x2=\"640\" y2=\"0\"/>",
        "<line x1=\"0\" y1=\"0\" x2=\"640\" y2=\"480\"/>",
        "</g>",
        "<g style=\"fill:none;stroke:#000000;stroke-dasharray:none;stroke-width:1;"
        "stroke-linejoin:miter;stroke-linecap:butt\">",
        "<line x1=\"0\" y1=\"240\" x2=\"640\" y2=\"240\"/>",
        "</g></svg>"};
    // The last group is closed on the same line as the document.
    EXPECT_EQ(lines, expected);
}

TEST_F(SvgOutput, FillsTakeTheirGroupClipPathAndHalfToneColour) {
    const auto file = start(3, "fills.svg");
    // GrArea over 0.1 to 0.9 sets the clip rectangle: x is 0.1 × 640 = 64, the width 0.8 × 640 =
    // 512, the height 384, and y is 48. Each is moved outward by 0.01.
    GrArea(0.1f, 0.1f, 0.9f, 0.9f);
    SetColourMode(24);
    GrColourN(0xFFFFFF);
    GrColourN(0x000000);
    // White, then black, then pattern 3 fills in #7f7f7f: 127 per channel, half of 255 rounded
    // down.
    SetFillPattern(3);
    GrRectangle(0.0f, 0.0f, 0.5f, 0.5f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    EXPECT_EQ(countStarting(lines, "<defs><clipPath id=\"clip1\"><rect width=\"512.01\" "
                                   "height=\"384.01\" x=\"64\" y=\"47.99\"/></clipPath>"
                                   "</defs>"),
              1u)
        << test::slurp(file);
    const auto fill = std::find(lines.begin(), lines.end(),
                                "<g style=\"stroke:none;fill:#7f7f7f;clip-path:url(#clip1);"
                                "shape-rendering:crispEdges\">");
    ASSERT_NE(fill, lines.end()) << test::slurp(file);
    // The rectangle from 0, 0 to 0.5, 0.5 is cut to the area before it is written, so its corner
    // at 0, 480 moves to 64, 432, while 0.5 maps to 320 and 240.
    EXPECT_TRUE((fill + 1)->starts_with("<polygon points=\"64,432 320,432 320,240 64,240\"/>"))
        << *(fill + 1);
    EXPECT_EQ(*(fill + 2), "</g>");
    EXPECT_EQ(readersComplain(file), "");
}

// A colour redefined while current draws what follows in its new shade, as
// the screen does, not in the shade it had when it was selected.
TEST_F(SvgOutput, AColourRedefinedWhileCurrentDrawsInItsNewShade) {
    const auto file = start(3, "redefined.svg");
    GrColourN(40);
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    // Colour 40 is redefined after it was selected and used, and it is not selected again.
    DefinePaletteColour(40, 0x00FF00);
    LineBetweenUnits(0.0f, 1.0f, 1.0f, 0.0f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const auto second =
        std::find(lines.begin(), lines.end(), "<line x1=\"0\" y1=\"0\" x2=\"640\" y2=\"480\"/>");
    ASSERT_NE(second, lines.end()) << test::slurp(file);
    // Searches back from the second line for the nearest opening group, which holds that line's
    // stroke. The style is lower-cased so hex digits of either case pass.
    const auto group = std::find_if(std::make_reverse_iterator(second), lines.rend(),
                                    [](const std::string& l) { return l.starts_with("<g "); });
    ASSERT_NE(group, lines.rend());
    std::string style = *group;
    std::transform(style.begin(), style.end(), style.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(style.find("stroke:#00ff00"), std::string::npos) << *group;
}

TEST_F(SvgOutput, LongPolylinesBreakBetweenPairsAndPixelsAreZeroLines) {
    const auto file = start(3, "long.svg");
    std::vector<float> x(200), y(200);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = static_cast<float>(k) / 200.0f;
        y[k] = k % 2 == 0 ? 0.123f : 0.877f;
    }
    PolylineClipped(x.data(), y.data(), 200, false);
    DeviceParameterBlock& b = deviceBlock();
    b.fx[1] = 400.0f, b.fy[1] = 300.0f;
    // Code 26 with the point 400, 300 draws a single pixel, written as a zero-length line at 320,
    // 240 (a factor of 0.8).
    SvgDriver(26);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    std::size_t pairs = 0;
    bool closed = false;
    for (const auto& l : lines) {
        // No line may be longer than 256 characters, so the 200 points run over continuation
        // lines.
        EXPECT_LE(l.size(), 256u);
        // Tags other than the polyline are skipped. The polyline's first line and its
        // continuations hold the pairs, one comma per pair.
        if (l.starts_with("<") && !l.starts_with("<polyline")) continue;
        pairs += static_cast<std::size_t>(std::count(l.begin(), l.end(), ','));
        // A continuation never starts with a space or a comma, so no break falls inside a pair,
        // and 200 commas mean each point was written once.
        EXPECT_FALSE(l.starts_with(" ") || l.starts_with(","));
        closed = closed || l.ends_with("\"/>");
    }
    EXPECT_EQ(pairs, 200u);
    EXPECT_TRUE(closed);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "<line x1=\"320\" y1=\"240\" x2=\"320\" y2=\"240\" />"),
              1);
    EXPECT_EQ(readersComplain(file), "");
}

TEST_F(SvgOutput, TextIsEscapedPlacedAndTurned) {
    const auto file = start(3, "text.svg");
    // The & and < and the two bytes above 127 become numeric character references, and the control
    // byte 0x01 leaves nothing in the text.
    DrawTextAt(0.5f, 0.5f, "A&B<\xE9\x80\x01", 7);
    SetCharacterDirection(30.0f);
    DrawTextAt(0.2f, 0.2f, "up", 2);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const std::string all = test::slurp(file);
    EXPECT_NE(all.find(">A&#38;B&#60;&#233;&#8364;</text>"), std::string::npos) << all;
    // Turned, then stretched upright in its own direction to the cell's
    // height.
    EXPECT_NE(all.find(") rotate(-30) scale(1,1.36)\">up</text>"), std::string::npos) << all;
    // Both texts are anchored in the middle, and each opens its own group with that style.
    EXPECT_EQ(countStarting(lines, "<g style=\"fill:#000000;stroke:none;font-family:"
                                   "'Courier New',Courier;text-anchor:middle;font-size:"),
              2u)
        << all;
    EXPECT_EQ(readersComplain(file), "");
}

TEST_F(SvgOutput, ATextOfOneCharacterInPiecesClosesItsGroup) {
    const auto file = start(3, "piece.svg");
    // Mode "P" sends the one-character text as a piece, and its group must be closed before the
    // line is drawn.
    SetTextModeLetter("P");
    DrawTextAt(0.5f, 0.5f, "0", 1);
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const auto text = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.ends_with(">0</text>"); });
    ASSERT_NE(text, lines.end());
    // The line is drawn with the line group's stroke, not inside the text's.
    EXPECT_EQ(*(text + 1), "</g>");
    EXPECT_TRUE((text + 2)->starts_with("<line")) << *(text + 2);
    // The file still ends with one closing group and the svg end tag.
    EXPECT_EQ(lines.back(), "</g></svg>");
}

// A text sent one character at a time (text mode "H" here) has each
// character where the graphics layer put it, justified already: the steps
// between the characters are those of the left-justified text whatever the
// justification (centred they were halved, right-justified nil).
TEST_F(SvgOutput, CharactersSentOneByOneKeepTheirStepsWhateverTheJustification) {
    std::vector<std::vector<float>> steps;
    for (int justification : {1, 5, 9}) {
        SCOPED_TRACE(justification);
        const auto file = start(3, "pieces" + std::to_string(justification) + ".svg");
        SetTextModeLetter("H");
        SetTextJustification(justification);
        DrawTextAt(0.5f, 0.5f, "-7.5", 4);
        HardcopySwitch("S");
        const std::string all = test::slurp(file);
        // No text-anchor may appear, since each piece arrives already placed.
        EXPECT_EQ(all.find("text-anchor"), std::string::npos);
        std::vector<float> x;
        for (std::size_t at = all.find("translate("); at != std::string::npos;
             at = all.find("translate(", at + 1))
            x.push_back(std::stof(all.substr(at + 10)));
        ASSERT_EQ(x.size(), 4u) << all;
        steps.push_back({x[1] - x[0], x[2] - x[1], x[3] - x[2]});
    }
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(steps[0][k], 1.0f) << k;
        // The tolerance here is 0.02, against 0.2 in the PostScript version of this test.
        EXPECT_NEAR(steps[1][k], steps[0][k], 0.02f) << k;
        EXPECT_NEAR(steps[2][k], steps[0][k], 0.02f) << k;
    }
}

TEST_F(SvgOutput, SampleDrawingIsWellFormedAndRenders) {
    const auto file = start(3, "sample.svg");
    drawSample();
    HardcopySwitch("S");
    EXPECT_EQ(readersComplain(file), "");
}

TEST_F(SvgOutput, AbsurdInputStaysWellFormed) {
    const auto file = start(3, "absurd.svg");
    // drawAbsurd calls SvgDriver directly. The result must still pass both readers and hold no
    // '*'.
    test::drawAbsurd(SvgDriver);
    HardcopySwitch("S");
    EXPECT_EQ(readersComplain(file), "");
    EXPECT_EQ(test::slurp(file).find('*'), std::string::npos);
}

TEST_F(SvgOutput, UnwritableFileSwitchesOutputOff) {
    // A file in a folder that does not exist switches output off, records error 1 and creates no
    // file.
    const auto file = start(3, "missing/folder.svg");
    EXPECT_EQ(graphicsState().hardcopyDriver, 0);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SvgOutput, ArcsTakeTheLargeArcFlagAndCloseIntoSectors) {
    const auto file = start(3, "arcs.svg");
    GraphicsState& g = graphicsState();
    DeviceParameterBlock& b = deviceBlock();
    // Each pass sets fill style 0 and a density, then calls SvgDriver with code 34: centre 400,
    // 300, radius 100, and angles from 0 to 3.2 radians for density 3 or 0 to 1.0 for density 2.
    for (int density : {3, 2}) {
        g.fillStyle = 0;
        g.fillDensity = density;
        b.fx[1] = 400.0f, b.fy[1] = 300.0f, b.fx[2] = 100.0f, b.fy[2] = 100.0f;
        b.fx[3] = 0.0f, b.fy[3] = density == 3 ? 3.2f : 1.0f;
        SvgDriver(34);
    }
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const auto arcs = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("<path"); });
    ASSERT_NE(arcs, lines.end());
    // 3.2 radians is more than half a turn, so the open arc sets the large-arc flag to 1. Its
    // radius is 100 × 0.8 = 80.
    EXPECT_NE(arcs->find(" A 80,80 0 1 0 "), std::string::npos) << *arcs;
    EXPECT_EQ(arcs->find(" L "), std::string::npos) << *arcs;
    // The 1.0 radian sector has flag 0 and joins its ends to the centre 320, 240 with L commands.
    EXPECT_NE((arcs + 1)->find(" A 80,80 0 0 0 "), std::string::npos) << *(arcs + 1);
    EXPECT_NE((arcs + 1)->find(" L 320,240 L "), std::string::npos) << *(arcs + 1);
    EXPECT_EQ(readersComplain(file), "");
}

TEST(SvgNumbers, TrailingZerosGo) {
    const std::pair<float, const char*> cases[] = {
        {12.0f, "12"}, {12.5f, "12.5"}, {12.25f, "12.25"}, {-0.001f, "0"}, {-3.0f, "-3"},
        {0.5f, "0.5"}, {1.0e9f, "99999.99"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(SvgFormatNumber(value), text) << value;
}

}  // namespace
}  // namespace tk
