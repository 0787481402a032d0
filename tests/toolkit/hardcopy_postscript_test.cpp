// The PostScript and EPS driver: the document's structure, the path and
// attribute economy, text, fills, pages, and files that ghostscript renders
// and ps2pdf converts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output_test_support.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/hardcopy_driver.h"
#include "toolkit/output/postscript_driver.h"
#include "toolkit/output/postscript_writer.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::drawSample;
using test::countOf;
using test::fileLines;
using test::quoted;
using test::runCommand;

// The lines from the first that equals `from` on, `n` of them.
std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& from,
                               std::size_t n) {
    // Returns the n lines that follow the first line equal to from, leaving that line itself out,
    // and fewer if the file ends first. For example, with lines {a, b, c, d}, from "b" and n 5,
    // the end is clipped to lines.end() and the result is {c, d}. An absent marker gives an empty
    // vector, so the comparisons below fail instead of reading past the end.
    auto at = std::find(lines.begin(), lines.end(), from);
    if (at == lines.end()) return {};
    const auto end = std::min(lines.end(), at + static_cast<std::ptrdiff_t>(n + 1));
    return std::vector<std::string>(at + 1, end);
}

// Adds nothing of its own: start(driver, name), folder and useTarget come from
// test::OutputFileTest.
class PostScriptOutput : public test::OutputFileTest {};

TEST_F(PostScriptOutput, DocumentStartsWithHeaderPrologFontsAndTheCurrentState) {
    // start opens page.ps in the test folder with driver 2, and the assertion two lines down
    // confirms that the graphics state now routes drawing there.
    const auto file = start(2, "page.ps");
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.ps");
    ASSERT_EQ(graphicsState().hardcopyDriver, 2);
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    // More than 90 lines are needed before the fixed indexes and the nine-line tail below are
    // read.
    ASSERT_GT(lines.size(), 90u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-3.0");
    EXPECT_EQ(lines[1], "%%Creator: Z.A.Z. PostScript driver");
    EXPECT_EQ(lines[2], "%%EndComments");
    EXPECT_EQ(lines[3], "/l {lineto} def/m {moveto} def/g {setrgbcolor} def/w {setlinewidth} def");
    EXPECT_EQ(lines[8], "%%EndProlog");
    // The fonts are re-encoded for the program's code page: ISO Latin-1 with
    // the code page's apostrophe, hyphen-minus, grave and typographic
    // characters.
    EXPECT_EQ(lines[9], "/CodePageEncoding ISOLatin1Encoding 256 array copy def");
    EXPECT_EQ(lines[10], "CodePageEncoding 39 /quotesingle put CodePageEncoding 45 /hyphen put "
                         "CodePageEncoding 96 /grave put");
    EXPECT_EQ(lines[11], "CodePageEncoding 128 [ /Euro /.notdef /quotesinglbase /florin "
                         "/quotedblbase /ellipsis /dagger /daggerdbl] putinterval");
    EXPECT_EQ(lines[14], "CodePageEncoding 152 [ /tilde /trademark /scaron /guilsinglright /oe "
                         "/.notdef /zcaron /Ydieresis] putinterval");
    EXPECT_EQ(lines[15], "/Courier ff");
    EXPECT_EQ(lines[19], "currentdict end /Courier-1 exch definefont pop");
    EXPECT_EQ(countOf(lines, "/Times-BoldItalic ff"), 1u);
    EXPECT_EQ(countOf(lines, "currentdict end /Helvetica-3 exch definefont pop"), 1u);
    EXPECT_EQ(countOf(lines, "/Encoding CodePageEncoding def"), 12u);
    // After the last font definition comes the page set-up: a turn by 90, a translation, page 1
    // with a 0.50 line width, and a clip path over the whole 756 by 540 point page, drawn 0.01
    // past its far edges.
    EXPECT_EQ(after(lines, "currentdict end /Symbol exch definefont pop", 15),
              (std::vector<std::string>{"90.0 ro", "42.0 -560.0 translate", "newpath",
                                        "%%Page: 1 1", "0.50 w", "0 setlinejoin",
                                        "5.0 setmiterlimit", "0 setlinecap", "initclip",
                                        "0.0 0.0 m", "756.01 0.0 l", "756.01 540.01 l",
                                        "0.0 540.01 l", "clip", "newpath"}));
    // The line from corner to corner of the page is painted at the page end,
    // in the colour the document has not written yet.
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    // The unit line from (0, 0) to (1, 1) lands at 0.0 0.0 and 756.0 540.0, so one unit spans the
    // page's full width and height.
    EXPECT_EQ(tail, (std::vector<std::string>{"0.0 0.0 m", "756.0 540.0 l", "0.0 0.0 0.0 g",
                                              "s", "/#copies 1 def",
                                              "gsave showpage grestore", "%%EOF",
                                              "initgraphics", " \x04"}));
    // Read raw, the file shows CR LF line ends, and its last line, the space and control byte, has
    // no line end.
    EXPECT_TRUE(test::slurp(file).ends_with("initgraphics\r\n \x04"));
}

TEST_F(PostScriptOutput, EpsHasItsBoundingBoxAndNeitherClipNorPageEject) {
    // Selecting driver 2 and setting option 22 to 1 before switching on makes the default name end
    // in .eps, and makes the driver write the EPS form that the checks below find.
    HardcopySelectDriver(1, 2);
    HardcopyOptionSet(22, 1);
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.eps");
    const auto file = folder / "picture.eps";
    // The second argument of HardcopySwitch becomes the %%Title comment.
    HardcopySwitch(file.string(), "Section A");
    SetFillPattern(4);
    GrRectangle(-1.0f, -1.0f, 0.5f, 0.5f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    ASSERT_GT(lines.size(), 80u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
    // The box is 540 wide and 756 high, the PostScript page's two sides in the other order.
    EXPECT_EQ(lines[1], "%%BoundingBox: 0 0 540 756");
    EXPECT_EQ(lines[2], "%%Title: Section A");
    EXPECT_EQ(countOf(lines, "0.0 -540.0 translate"), 1u);
    // Each string must equal a whole line, so "clip" rules out only the bare clip operator line,
    // not lines that contain the word.
    for (const char* absent : {"initclip", "clip", "gsave showpage grestore", "initgraphics"})
        EXPECT_EQ(countOf(lines, absent), 0u) << absent;
    // The rectangle is cut to the clip limits by the driver.
    EXPECT_EQ(after(lines, "0 setlinecap", 6),
              (std::vector<std::string>{"0.0 0.0 m", "378.0 0.0 l", "378.0 270.0 l",
                                        "0.0 270.0 l", "0.0 0.0 0.0 g", "cf"}));
    EXPECT_EQ(lines.back(), "%%EOF");
}

TEST_F(PostScriptOutput, ConnectedLinesShareAPathAndColoursWaitForThePaint) {
    const auto file = start(2, "paths.ps");
    // In colour mode 24 the colour is a number: 0x0000FF is written below as 1.0 0.0 0.0, its low
    // byte being the red.
    SetColourMode(24);
    GrColourN(0x0000FF);
    LineBetweenUnits(0.0f, 0.0f, 0.5f, 0.5f);
    // This segment starts where the last one ended, so it only adds one more l to the same path.
    LineBetweenUnits(0.5f, 0.5f, 1.0f, 0.0f);
    // This segment starts elsewhere and gets its own m, but the path is not painted yet because
    // the colour is unchanged.
    LineBetweenUnits(0.0f, 1.0f, 0.5f, 1.0f);
    // The colour change is what paints: the three segments so far only now get their colour line
    // and a single s, and the green segment starts a fresh path.
    GrColourN(0x00FF00);
    LineBetweenUnits(0.0f, 0.5f, 1.0f, 0.5f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    // The first seven lines after 0 setlinecap are the initclip and clip rectangle block seen in
    // the first test, so the comparison starts at the eighth. Twenty lines reach just past
    // showpage.
    const auto body = after(lines, "0 setlinecap", 20);
    EXPECT_EQ(std::vector<std::string>(body.begin() + 7, body.end()),
              (std::vector<std::string>{"0.0 0.0 m", "378.0 270.0 l", "756.0 0.0 l",
                                        "0.0 540.0 m", "378.0 540.0 l", "1.0 0.0 0.0 g", "s",
                                        "0.0 270.0 m", "756.0 270.0 l", "0.0 1.0 0.0 g", "s",
                                        "/#copies 1 def", "gsave showpage grestore"}));
}

TEST_F(PostScriptOutput, LongPolylinesAreCutIntoPathsThatJoin) {
    const auto file = start(2, "long.ps");
    std::vector<float> x(600), y(600);
    // The 600 points alternate between y 0.25 and 0.75, giving 599 segments, which the driver
    // splits into the three stroked paths asserted below.
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = static_cast<float>(k) / 600.0f;
        y[k] = k % 2 == 0 ? 0.25f : 0.75f;
    }
    PolylineClipped(x.data(), y.data(), 600, false);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    std::vector<std::size_t> strokes;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == "s") strokes.push_back(k);
    ASSERT_EQ(strokes.size(), 3u);
    // Each later path begins where the previous one ended (the first paint
    // also writes the colour).
    EXPECT_EQ(lines[strokes[0] - 1], "0.0 0.0 0.0 g");
    for (std::size_t k = 0; k + 1 < strokes.size(); ++k) {
        // The line just before each s is the path's last point. In the first path the colour line
        // sits in between, so the point is two lines back.
        const std::string last = lines[strokes[k] - (k == 0 ? 2 : 1)];
        // The next path's first line repeats that point with its trailing l swapped for m, so the
        // pieces join without a gap.
        EXPECT_EQ(lines[strokes[k] + 1], last.substr(0, last.size() - 1) + "m");
    }
    // Each of the 599 segments appears as exactly one l line, so the joins add moves but no
    // repeated segments.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.ends_with(" l"); }),
              599 + 3);  // and the clip rectangle's three sides
}

TEST_F(PostScriptOutput, TextIsEscapedTurnedAndJustified) {
    const auto file = start(2, "text.ps");
    // Justification 5 is shown with csh and justification 1 with lsh, as the checks below find.
    SetTextJustification(5);  // centred
    DrawTextAt(0.5f, 0.5f, "a(b)\\c", 6);
    SetCharacterDirection(30.0f);
    SetTextJustification(1);  // left
    DrawTextAt(0.2f, 0.2f, "tilt", 4);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    // Parentheses and backslashes in the text are each escaped with a backslash inside the
    // PostScript string.
    EXPECT_EQ(countOf(lines, "(a\\(b\\)\\\\c) csh"), 1u);
    const auto turned = std::find(lines.begin(), lines.end(), "(tilt) lsh");
    ASSERT_NE(turned, lines.end());
    // The turned text sits between a rotation by 30 and one by 330; together they make a full
    // turn, so later output is upright again.
    EXPECT_EQ(*(turned - 1), "30.0 ro");
    EXPECT_EQ(*(turned + 1), "330.0 ro");
    // One font line: a new direction needs no new font.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("/Courier-1 ff ["); }),
              1);
}

// A text sent one character at a time (text mode "H" here) has each
// character where the graphics layer put it, justified already: each is
// shown from its start, the steps between them those of the left-justified
// text whatever the justification (centred they were halved,
// right-justified nil).
TEST_F(PostScriptOutput, CharactersSentOneByOneKeepTheirStepsWhateverTheJustification) {
    std::vector<std::vector<float>> steps;
    // Justifications 1, 5 and 9 each draw the same four characters at the same point, into a file
    // of their own.
    for (int justification : {1, 5, 9}) {
        SCOPED_TRACE(justification);
        const auto file = start(2, "pieces" + std::to_string(justification) + ".ps");
        SetTextModeLetter("H");
        SetTextJustification(justification);
        DrawTextAt(0.5f, 0.5f, "-7.5", 4);
        HardcopySwitch("S");
        const auto lines = fileLines(file);
        std::vector<float> x;
        // Each character is a line that begins with "(" and is shown with lsh. The line before it
        // begins with the character's x, which stof reads up to the first space; starting at k = 1
        // keeps k - 1 valid.
        for (std::size_t k = 1; k < lines.size(); ++k) {
            if (!lines[k].starts_with("(")) continue;
            EXPECT_TRUE(lines[k].ends_with(") lsh")) << lines[k];
            x.push_back(std::stof(lines[k - 1]));
        }
        ASSERT_EQ(x.size(), 4u);
        steps.push_back({x[1] - x[0], x[2] - x[1], x[3] - x[2]});
    }
    // The left-justified steps must be real advances of more than a point, and the centred and
    // right-justified steps must match them within 0.2.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(steps[0][k], 1.0f) << k;
        EXPECT_NEAR(steps[1][k], steps[0][k], 0.2f) << k;
        EXPECT_NEAR(steps[2][k], steps[0][k], 0.2f) << k;
    }
}

TEST_F(PostScriptOutput, HalfToneFillIsTheMeanAndBlackLinesSpareAreas) {
    const auto file = start(2, "fills.ps");
    HardcopyOptionSet(7, 1);  // BlackLines
    SetColourMode(24);
    // Selecting white, then black, then pattern 3 fills in 0.50 grey, halfway between the two, and
    // that grey appears once.
    GrColourN(0xFFFFFF);
    GrColourN(0x000000);
    SetFillPattern(3);
    const float x[] = {0.1f, 0.9f, 0.5f}, y[] = {0.1f, 0.1f, 0.9f};
    YYPLYGON(x, y, 3, false);
    // Pattern 4 with 0x0000FF is a solid fill in red, which black lines leave as it is.
    GrColourN(0x0000FF);
    SetFillPattern(4);
    YYPLYGON(x, y, 3, false);
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    EXPECT_EQ(countOf(lines, "0.50 0.50 0.50 g"), 1u);
    EXPECT_EQ(countOf(lines, "1.0 0.0 0.0 g"), 1u) << "the solid fill keeps its red";
    // The line is drawn black: its colour comes last, before its stroke.
    EXPECT_EQ(lines[lines.size() - 7], "0.0 0.0 0.0 g");
    EXPECT_EQ(lines[lines.size() - 6], "s");
}

// With black lines a line prints black but for the paper's white, whatever
// numbers the colours have: the program's black is number 0, its white 15.
TEST_F(PostScriptOutput, BlackLinesKeepThePapersWhite) {
    const auto file = start(2, "white.ps");
    HardcopyOptionSet(7, 1);  // BlackLines
    SetColourMode(8);  // colours by number
    SetColourTableEntry(0, 0x000000);
    SetColourTableEntry(4, 0x0000FF);
    SetColourTableEntry(15, 0xFFFFFF);
    // Colours 0, 15 and 4 draw horizontal lines at y 0.2, 0.4 and 0.6.
    const int colours[] = {0, 15, 4};
    for (int k = 0; k < 3; ++k) {
        GrColourN(colours[k]);
        LineBetweenUnits(0.0f, 0.2f * static_cast<float>(k + 1), 1.0f, 0.2f * static_cast<float>(k + 1));
    }
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    EXPECT_EQ(countOf(lines, "1.0 1.0 1.0 g"), 1u) << "the white line";
    EXPECT_EQ(countOf(lines, "1.0 0.0 0.0 g"), 0u) << "the red line prints black";
    // Number 4 is 0x0000FF, which alone would print as 1.0 0.0 0.0. Black lines turn it black, so
    // black is written twice and white once.
    EXPECT_EQ(countOf(lines, "0.0 0.0 0.0 g"), 2u) << "the black line, then the red";
}

TEST_F(PostScriptOutput, PagesCopiesAndASecondDocument) {
    HardcopySelectDriver(1, 2);
    // Option 8 set to 1500 comes out as /#copies 999 def, written once per page.
    HardcopyOptionSet(8, 1500);
    const auto file = folder / "pages.ps";
    HardcopySwitch(file.string());
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    // NewGraphicsPage ends page 1 and opens page 2. The final switch ends page 2 without opening a
    // third.
    NewGraphicsPage();
    LineBetweenUnits(0.0f, 1.0f, 1.0f, 0.0f);
    HardcopySwitch("S");
    auto lines = fileLines(file);
    EXPECT_EQ(countOf(lines, "/#copies 999 def"), 2u);
    EXPECT_EQ(countOf(lines, "%%Page: 2 2"), 1u);
    EXPECT_EQ(countOf(lines, "%%Page: 3 3"), 0u);

    const auto second = folder / "again.ps";
    // A second file restarts the page numbers, and the colour already written in the first file is
    // written again in the new document.
    HardcopySwitch(second.string());
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    HardcopySwitch("S");
    lines = fileLines(second);
    EXPECT_EQ(countOf(lines, "%%Page: 1 1"), 1u);
    EXPECT_EQ(countOf(lines, "0.0 0.0 0.0 g"), 1u) << "the colour is written again";
}

TEST_F(PostScriptOutput, GhostscriptRendersThePageAndPs2pdfConvertsIt) {
    const auto file = start(2, "sample.ps");
    drawSample();
    HardcopySwitch("S");
    const auto png = folder / "sample.png";
    // With -q, a run that succeeds exits with status 0 and prints nothing, so any message from
    // ghostscript fails the test. Rendering is at 36 dots an inch to a 24-bit PNG.
    const auto r = runCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r36 -sOutputFile=" +
                              quoted(png) + " " + quoted(file) + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_GT(test::inkPixels(png), 1000) << "the page rendered has the sample's fills and lines";
    const auto pdf = folder / "sample.pdf";
    // ps2pdf must also accept the file, and the PDF it writes must be larger than 500 bytes.
    const auto c = runCommand("ps2pdf " + quoted(file) + " " + quoted(pdf) + " 2>&1");
    EXPECT_EQ(c.status, 0) << c.output;
    EXPECT_GT(fs::file_size(pdf), 500u);
}

TEST_F(PostScriptOutput, EpsMarksStayInsideItsBoundingBox) {
    HardcopySelectDriver(1, 2);
    HardcopyOptionSet(22, 1);
    const auto file = folder / "sample.eps";
    HardcopySwitch(file.string());
    drawSample();
    HardcopySwitch("S");
    // The bbox device measures what the file really draws.
    const auto r = runCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox " + quoted(file) +
                              " 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    // The bbox device prints its result on standard error, which 2>&1 merges into the output. In
    // the scanf format, %%%% matches the literal %% of the comment.
    ASSERT_EQ(std::sscanf(r.output.c_str(), "%%%%BoundingBox: %d %d %d %d", &x1, &y1, &x2, &y2), 4)
        << r.output;
    // The frame of the drawing runs along the edges of the box.
    EXPECT_LE(std::abs(x1), 2);
    EXPECT_LE(std::abs(y1), 2);
    EXPECT_NEAR(x2, 540, 2);
    EXPECT_NEAR(y2, 756, 2);
}

TEST_F(PostScriptOutput, UnwritableFileSwitchesOutputOffAndWritesNothing) {
    // The folder named missing does not exist, so the file cannot be created: the driver number
    // drops to 0 and error 1 is recorded.
    const auto file = start(2, "missing/folder.ps");
    EXPECT_EQ(graphicsState().hardcopyDriver, 0);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1);
    // Drawing and switching off after the failure must not create the file either.
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    HardcopySwitch("S");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PostScriptOutput, AbsurdInputAndZeroPagesStayValid) {
    const auto file = start(2, "absurd.ps");
    // drawAbsurd feeds PostScriptDriver directly. The text written must hold no '*', and
    // ghostscript's nullpage device, which interprets the file without rendering it, must finish
    // with status 0.
    test::drawAbsurd(PostScriptDriver);
    HardcopySwitch("S");
    const std::string text = test::slurp(file);
    EXPECT_EQ(text.find('*'), std::string::npos);
    const auto r = runCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " +
                              quoted(file) + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;

    // A drawing target without size gives a page where everything is at 0.
    useTarget(0, 0);
    // start reopens output with driver 2 on the zero-size target, and the file must still run in
    // ghostscript.
    const auto empty = start(2, "empty.ps");
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    HardcopySwitch("S");
    EXPECT_EQ(runCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + quoted(empty) +
                         " 2>&1")
                  .status,
              0);
}

TEST_F(PostScriptOutput, ArcsAreOpenOrClosedByTheFillPattern) {
    const auto file = start(2, "arcs.ps");
    GraphicsState& g = graphicsState();
    DeviceParameterBlock& b = deviceBlock();
    // Each pass resets fill style 0, sets the density and calls PostScriptDriver with code 34. The
    // device block holds centre (400, 300), radius 100 and angles 0 to 3.14159. Density 3 gives
    // the stroked open arc and density 2 gives the closed sector.
    for (int density : {3, 2}) {
        g.fillStyle = 0;
        g.fillDensity = density;
        b.fx[1] = 400.0f, b.fy[1] = 300.0f, b.fx[2] = 100.0f, b.fx[3] = 0.0f, b.fy[3] = 3.14159f;
        PostScriptDriver(34);
    }
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const auto open = std::find(lines.begin(), lines.end(), "gsave 1.0 1.0000 scale newpath");
    ASSERT_NE(open, lines.end());
    // The centre 400, 300 lands at 378, 270, factors of 0.945 and 0.9. The radius takes the
    // horizontal factor, 100 × 0.945 = 94.50, and 3.14159 radians becomes 180.0 degrees.
    EXPECT_EQ(std::vector<std::string>(open + 1, open + 5),
              (std::vector<std::string>{"378.0 270.0 94.50 0.0 180.0 arc", "0.0 0.0 0.0 g", "s",
                                        "grestore"}));
    // The sector adds a move to the centre before the arc and paints with cs instead of s, so the
    // arc's ends join the centre.
    EXPECT_EQ(std::vector<std::string>(open + 5, open + 11),
              (std::vector<std::string>{"gsave 1.0 1.0000 scale newpath", "378.0 270.0 m",
                                        "378.0 270.0 94.50 0.0 180.0 arc", "0.0 0.0 0.0 g", "cs",
                                        "grestore"}));
}

TEST(PostScriptWriter, NumbersColoursAndArcs) {
    // The colour conversions below read both the graphics state and the colour table, so both are
    // set to defaults first.
    graphicsState().reset();
    BuildDefaultColourTable();
    // PsSqueeze collapses runs of spaces to one and trims both ends.
    EXPECT_EQ(PsSqueeze("  100.00    50.50 m  "), "100.00 50.50 m");
    // ColourToHex writes red, green and blue in that order, as two lower-case hex digits each.
    EXPECT_EQ(ColourToHex(255, 128, 0), "ff8000");
    HardcopyOptions& o = hardcopyOptions();
    // With colour handling 2 in colour mode 2, white turns to 0, 0, 0, while 0x0A0AFA keeps its
    // red of 250/255, read from the low byte.
    o[hc::ColourHandling] = 2;
    graphicsState().colourMode = 2;
    EXPECT_EQ(PsColourComponents(0xFFFFFF), (PsColour{0, 0, 0}));
    EXPECT_EQ(PsColourComponents(0x0A0AFA).red, 250.0f / 255.0f);
    // With colour handling 1, red 0x0000FF comes out as 0, 1, 1, the complement of each of its
    // components, and -1 comes out as 0, 0, 0.
    o[hc::ColourHandling] = 1;
    EXPECT_EQ(PsColourComponents(0x0000FF), (PsColour{0, 1, 1}));
    EXPECT_EQ(PsColourComponents(-1), (PsColour{0, 0, 0}));
    // The options were changed in place through o, so they are reset before other tests use them.
    ResetHardcopyOptions();
}

}  // namespace
}  // namespace tk
