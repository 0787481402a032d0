// The HP-GL/2 driver: its files are checked by a reader of our own that
// knows the command grammar (no independent HP-GL/2 reader is packaged), and
// its pens, fills, fonts, encoded polylines and pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hpgl2_reader.h"
#include "output_test_support.h"
#include "toolkit/core/toolkit_state.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/hpgl2_driver.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::drawSample;
using test::fileLines;
using test::Hpgl2Reader;
using test::Instruction;
using test::kEsc;

class Hpgl2Output : public test::OutputFileTest {
  protected:
    void TearDown() override {
        // PrinterColourMode is global toolkit state that outlives a test, so it goes back to 0
        // before the base class tears down; otherwise a device chosen here would carry into the
        // next test.
        toolkitState().PrinterColourMode = 0;
        test::OutputFileTest::TearDown();
    }
    // The device is stored before start() opens the file with driver 12, so the header and options
    // a test checks belong to this device.
    fs::path startDevice(int device, const std::string& name) {
        toolkitState().PrinterColourMode = device;
        return start(12, name);
    }
};

TEST_F(Hpgl2Output, LaserJetHeaderAsThePrinterExpectsIt) {
    // The option values checked next are set by starting output alone, before anything is drawn.
    const auto file = startDevice(3, "page.plt");
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.plt");
    EXPECT_EQ(hardcopyOptions()[hc::PageWidth], 769);
    EXPECT_EQ(hardcopyOptions()[hc::PageHeight], 561);
    // "S" ends the output; only then does the file hold its whole header and its closing escape
    // sequence.
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    const std::vector<std::string> head = {"\x1b%0B",
                                           "IN; IP 0 0 10851 7916",
                                           "RO90; IP 0 0 10851 7916",
                                           "DT\x04",
                                           "DI1. 0.",
                                           "TR0",
                                           "AD1,14;SA",
                                           "CO\"13 3 1.2 9\";",
                                           "CO\"2 0\";",
                                           "SC0 32760 0 32760"};
    // This keeps the ten-line slice below from running past the end of a short file.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
    EXPECT_EQ(lines.back(), "\x1b%0A");
    EXPECT_TRUE(Hpgl2Reader(test::slurp(file)).faults.empty());
}

TEST_F(Hpgl2Output, SampleDrawingsFollowTheGrammarOnEveryDevice) {
    for (int device = 1; device <= 5; ++device) {
        SCOPED_TRACE(device);
        const auto file = startDevice(device, "sample" + std::to_string(device) + ".plt");
        // The title has double quotes and is long; the CO instruction checked at the end shows it
        // with single quotes, a leading colon and the text cut after "long ".
        HardcopySwitch(file.string(), "Section \"A\" of the survey line, with a long title");
        drawSample();
        // A turned label with a byte above 127 puts the label direction and the character handling
        // through the grammar check.
        SetCharacterDirection(30.0f);
        DrawTextAt(0.2f, 0.2f, "S\xE9ismique", 9);
        HardcopySwitch("S");
        const Hpgl2Reader reader(test::slurp(file));
        EXPECT_EQ(reader.faults, std::vector<std::string>{});
        const auto m = reader.mnemonics();
        // The sample holds two solid fills, and a device may write either one as FP or as RA, so
        // only the sum of both counts is fixed.
        EXPECT_EQ(std::count(m.begin(), m.end(), "FP") + std::count(m.begin(), m.end(), "RA"), 2)
            << "two solid fills";
        EXPECT_TRUE(std::count(m.begin(), m.end(), "LB") >= 2);
        // Device 4 ends its page with PG instead of the page the reader counts, as the pages test
        // below shows, so on every device the sum comes to one.
        EXPECT_EQ(reader.pages + (device == 4 ? std::count(m.begin(), m.end(), "PG") : 0), 1);
        // The first CO instruction is taken to be the title.
        const auto title = std::find_if(reader.instructions.begin(), reader.instructions.end(),
                                        [](const Instruction& i) { return i.mnemonic == "CO"; });
        ASSERT_NE(title, reader.instructions.end());
        EXPECT_EQ(title->parameters, ": Section 'A' of the survey line, with a long ");
    }
}

// hp2xx draws the whole sample of every device, its fills and lines as well
// as its labels.
TEST_F(Hpgl2Output, Hp2xxDrawsTheWholeSampleOnEveryDevice) {
    for (int device = 1; device <= 5; ++device) {
        SCOPED_TRACE(device);
        const auto file = startDevice(device, "drawn" + std::to_string(device) + ".plt");
        // Drawing a second sample after NewGraphicsPage gives hp2xx two pages to read.
        HardcopySwitch(file.string(), "Section A");
        drawSample();
        NewGraphicsPage();
        drawSample();
        HardcopySwitch("S");
        const fs::path png = folder / ("drawn" + std::to_string(device) + ".png");
        // The timeout bounds hp2xx at 600 seconds, and 2>&1 puts its complaints into r.output,
        // which is shown when the status is not 0.
        const auto r = test::runCommand("timeout 600 hp2xx -q -m png -f " + test::quoted(png) + " " +
                                        test::quoted(file) + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.output;
        // The fills and lines come to about 3 % of the page; the labels
        // alone, a comment having swallowed the rest, to 0.01 %.
        const std::vector<double> ink = test::inkByQuarter(png);
        ASSERT_EQ(ink.size(), 4u);
        // A mean above 0.01 per quarter separates a whole drawing from a file whose labels alone
        // were drawn, the two cases the comment above names.
        EXPECT_GT((ink[0] + ink[1] + ink[2] + ink[3]) / 4, 0.01);
    }
}

TEST_F(Hpgl2Output, PensAreDefinedOnceAndMixedFillsGetTheirOwnPen) {
    // On device 2 a colour's pen is defined by a PC line and then selected by SP.
    const auto file = startDevice(2, "pens.plt");
    GrColourN(5);
    LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
    // Here the colour switches to 223 and straight back to 5 with nothing drawn between; PC5 must
    // still be written only once.
    GrColourN(223);
    GrColourN(5);
    LineBetweenUnits(0.0f, 1.0f, 1.0f, 0.0f);
    GrColourN(12);
    // Pattern 3 gives a half-tone fill whose pen mixes the previous colour 5 with the current 12,
    // so it is written as pen 255 - 12 = 243.
    SetFillPattern(3);
    GrRectangle(0.2f, 0.2f, 0.4f, 0.4f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("PC5 "); }),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "PU;SP 5"), 2);
    // The half-tone fill's pen 255 - 12 carries the mean of colours 5 and 12.
    const auto pen = std::find(lines.begin(), lines.end(), "PU;SP243");
    ASSERT_NE(pen, lines.end());
    // The definition of pen 243 comes on the line just before its selection.
    EXPECT_TRUE((pen - 1)->starts_with("PC243 ")) << *(pen - 1);
    // After the fill, pen 12 is selected again, so the drawing goes on in the plain colour.
    EXPECT_NE(std::find(pen, lines.end(), "PU;SP 12"), lines.end()) << "the closing call";
    EXPECT_TRUE(Hpgl2Reader(test::slurp(file)).faults.empty());
}

TEST_F(Hpgl2Output, LaserJetFillsWithOneRasterPatternPerColour) {
    const auto file = startDevice(3, "raster.plt");
    SetFillPattern(4);
    GrColourN(40);
    GrRectangle(0.1f, 0.1f, 0.2f, 0.2f);
    GrRectangle(0.3f, 0.3f, 0.4f, 0.4f);
    GrColourN(100);
    GrRectangle(0.5f, 0.5f, 0.6f, 0.6f);
    HardcopySwitch("S");
    const auto lines = fileLines(file);
    // There is one RF definition per colour: colour 40 fills twice but is defined once, and colour
    // 100 adds the second. The FT11 1 selection appears once, and no fill falls back to RA.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RF1,8,4,"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "FT11 1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RA"), 0);
    EXPECT_TRUE(Hpgl2Reader(test::slurp(file)).faults.empty());
}

// hp2xx cannot draw raster fills (it fills every shape solid with the
// pen): the reader decodes the patterns a LaserJet's fills select. White
// leaves no ink, black inks every pixel, a grey in between.
TEST_F(Hpgl2Output, LaserJetFillPatternsInkAsTheirColoursAreDark) {
    // Colour mode 24 makes the values passed to GrColourN below RGB triples.
    const auto file = startDevice(1, "patterns.plt");
    SetColourMode(24);
    SetFillPattern(4);
    for (int rgb : {0xFFFFFF, 0x000000, 0x808080}) {
        GrColourN(rgb);
        GrRectangle(0.1f, 0.1f, 0.4f, 0.4f);
    }
    HardcopySwitch("S");
    const Hpgl2Reader reader(test::slurp(file));
    EXPECT_EQ(reader.faults, std::vector<std::string>{});
    ASSERT_EQ(reader.rasterFillsUsed.size(), 3u);
    std::vector<double> ink;
    for (const auto& fill : reader.rasterFillsUsed) {
        // Every pattern has 32 dots, so a grey's share of ink moves in steps of 1/32.
        EXPECT_EQ(fill.width * fill.height, 32);
        ink.push_back(static_cast<double>(std::count_if(fill.pixels.begin(), fill.pixels.end(),
                                                        [](int p) { return p != 0; })) /
                      static_cast<double>(fill.pixels.size()));
    }
    EXPECT_EQ(ink[0], 0.0);
    EXPECT_EQ(ink[1], 1.0);
    EXPECT_GT(ink[2], 0.25);
    EXPECT_LT(ink[2], 0.75);
}

// The share of a raster fill's dots that are inked.
double inkOf(const Hpgl2Reader::RasterFill& fill) {
    // The max with 1 keeps an empty pattern from dividing by zero; such a pattern counts as no
    // ink.
    return static_cast<double>(std::count_if(fill.pixels.begin(), fill.pixels.end(),
                                             [](int p) { return p != 0; })) /
           static_cast<double>(std::max<std::size_t>(fill.pixels.size(), 1));
}

// Each fill of a file as a printer makes it: the pen it fills with and the
// share of its raster pattern's dots that are inked.
std::vector<std::pair<std::string, double>> printedFills(const Hpgl2Reader& reader) {
    std::vector<std::pair<std::string, double>> fills;
    std::string pen;
    for (const Instruction& i : reader.instructions) {
        // The SP parameters are kept exactly as written, so pens compare with their spacing
        // included.
        if (i.mnemonic == "SP") pen = i.parameters;
        // Each fill instruction is paired with the pen selected last before it; its share of ink
        // is filled in below.
        if (i.mnemonic == "RA" || i.mnemonic == "FP") fills.emplace_back(pen, 0.0);
    }
    // The k-th fill instruction is matched with the k-th raster fill the reader recorded. If the
    // counts differ, the pairing means nothing, and the empty result then fails the EXPECT_FALSE
    // in the caller.
    if (fills.size() != reader.rasterFillsUsed.size()) return {};
    for (std::size_t k = 0; k < fills.size(); ++k)
        fills[k].second = inkOf(reader.rasterFillsUsed[k]);
    return fills;
}

// On the two-pen devices a fill prints as the shade its colour has at the
// time: each drawing below prints, in the pens and raster patterns a
// printer fills with and on paper as hp2xx draws it, as its reference drawn
// with colours that were never redefined.
TEST_F(Hpgl2Output, TwoPenFillsPrintTheShadeTheColourHasNow) {
    // These are the two places each drawing fills: toward the lower-left and the upper-right of
    // the area.
    const auto corner = [] { GrRectangle(0.1f, 0.1f, 0.4f, 0.4f); };
    const auto across = [] { GrRectangle(0.6f, 0.6f, 0.9f, 0.9f); };
    struct Case {
        const char* name;
        std::function<void()> drawing, reference;
    };
    // Each drawing and its reference are single expressions joined by commas, so the calls run
    // left to right. In the first case, colour 40 redefined after its first fill must print its
    // second fill as colour 223 does.
    const Case cases[] = {
        {"redefined black",
         [&] { GrColourN(40), corner(), DefinePaletteColour(40, 0x000000), across(); },
         [&] { GrColourN(40), corner(), GrColourN(223), across(); }},
        {"redefined white",
         [&] { GrColourN(40), corner(), DefinePaletteColour(40, 0xFFFFFF), across(); },
         [&] { GrColourN(40), corner(), GrColourN(0), across(); }},
        {"redefined white before its first fill",
         [&] { DefinePaletteColour(41, 0xFFFFFF), GrColourN(41), corner(), across(); },
         [&] { GrColourN(0), corner(), across(); }},
        {"solid circle round the whole area", [] { GrColourN(40), CircleAt(0.5f, 0.5f, 2.0f); },
         [] { GrColourN(40), GrRectangle(0.0f, 0.0f, 1.0f, 1.0f); }},
    };
    // The counter runs across all cases, so every drawing and every reference writes a file of its
    // own.
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> paper;
        std::vector<std::vector<std::pair<std::string, double>>> fills;
        // The drawing comes first and the reference second, at index 0 and 1 of fills and paper.
        for (const auto* draw : {&c.drawing, &c.reference}) {
            const std::string name = "fill" + std::to_string(files++);
            const auto file = startDevice(1, name + ".plt");
            // A frame round the area: hp2xx fits its picture to what is drawn.
            GrColourN(223);
            test::frameArea();
            SetFillPattern(4);
            (*draw)();
            HardcopySwitch("S");
            // DefinePaletteColour changes the colour table; rebuilding the default table after
            // each file keeps a redefinition out of the reference and the next case.
            BuildDefaultColourTable();
            const Hpgl2Reader reader(test::slurp(file));
            EXPECT_EQ(reader.faults, std::vector<std::string>{});
            fills.push_back(printedFills(reader));
            EXPECT_FALSE(fills.back().empty());
            const fs::path png = folder / (name + ".png");
            const auto r = test::runCommand("timeout 600 hp2xx -q -m png -f " + test::quoted(png) +
                                            " " + test::quoted(file) + " 2>&1");
            ASSERT_EQ(r.status, 0) << r.output;
            const std::vector<double> ink = test::inkByQuarter(png);
            ASSERT_EQ(ink.size(), 4u);
            paper.push_back(ink[0] + ink[1] + ink[2] + ink[3]);
        }
        // Pens and ink shares must match exactly; the ink on paper may differ by 5 % of the
        // reference's.
        EXPECT_EQ(fills[0], fills[1]);
        EXPECT_NEAR(paper[0], paper[1], 0.05 * paper[1]);
    }
}

TEST_F(Hpgl2Output, PolylinesAreEncodedRelativeMoves) {
    const auto file = startDevice(5, "encoded.plt");
    // These 300 points zigzag between y 0.2 and y 0.8 while x climbs by 1/300 a step.
    std::vector<float> x(300), y(300);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = static_cast<float>(k) / 300.0f;
        y[k] = k % 2 == 0 ? 0.2f : 0.8f;
    }
    PolylineClipped(x.data(), y.data(), 300, false);
    HardcopySwitch("S");
    const Hpgl2Reader reader(test::slurp(file));
    EXPECT_TRUE(reader.faults.empty());
    // Each relative move is two encoded numbers, and 300 points make 299 moves.
    ASSERT_EQ(reader.encoded.size(), 2u * 299u);
    // The moves add up to the distance between the ends in plotter units.
    long long dx = 0;
    // Even places hold the x moves; their sum is the x distance from the first point to the last.
    for (std::size_t k = 0; k < reader.encoded.size(); k += 2)
        dx += reader.encoded[k];
    const GraphicsState& g = graphicsState();
    // The last point lies at x = 299/300 of the unit, turned into plotter units by the hardcopy
    // scale and the plot extent; a tolerance of 2 allows for rounding in the moves.
    const auto last = static_cast<long long>(g.hardcopyScaleX * (299.0f / 300.0f) *
                                             g.plotExtentX);
    EXPECT_NEAR(static_cast<double>(dx), static_cast<double>(last), 2.0);
    // No line of the file may run past 255 characters.
    for (const auto& l : fileLines(file)) EXPECT_LE(l.size(), 255u);
}

TEST_F(Hpgl2Output, PagesEndWithTheEjectOrPg) {
    for (int device : {1, 4}) {
        const auto file = startDevice(device, "pages.plt");
        HardcopyOptionSet(8, 3);
        // The page breaks come between drawings, so "S" alone ends the third page.
        for (int page = 0; page < 3; ++page) {
            LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
            if (page < 2) NewGraphicsPage();
        }
        HardcopySwitch("S");
        const std::string text = test::slurp(file);
        const Hpgl2Reader reader(text);
        EXPECT_TRUE(reader.faults.empty());
        const auto m = reader.mnemonics();
        if (device == 4) {
            // Device 4 ends each of its three pages with PG and writes no escape character at all.
            EXPECT_EQ(std::count(m.begin(), m.end(), "PG"), 3);
            EXPECT_EQ(text.find(kEsc), std::string::npos);
        } else {
            // The other devices have their three pages counted by the reader, and the escape
            // sequence checked next must appear.
            EXPECT_EQ(reader.pages, 3);
            EXPECT_NE(text.find("\x1b&l03X"), std::string::npos);
        }
    }
}

TEST_F(Hpgl2Output, UnwritableFileAndAbsurdInput) {
    // The folder does not exist, so the output never starts: the driver stays 0, the error number
    // is 1 and no file is made.
    const auto missing = startDevice(2, "missing/folder.plt");
    EXPECT_EQ(graphicsState().hardcopyDriver, 0);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1);
    EXPECT_FALSE(fs::exists(missing));

    const auto file = startDevice(2, "absurd.plt");
    // Whatever drawAbsurd sends through Hpgl2Driver, the file must still parse without a fault.
    test::drawAbsurd(Hpgl2Driver);
    HardcopySwitch("S");
    const Hpgl2Reader reader(test::slurp(file));
    EXPECT_EQ(reader.faults, std::vector<std::string>{});
}

// The state is set up by hand here: two colours and colour mode 2, with the colour taken from the
// rgb field.
TEST(Hpgl2Dither, GreyWhiteAndBlackPatterns) {
    graphicsState().reset();
    BuildDefaultColourTable();
    ResetHardcopyOptions();
    hardcopyDeviceState().colourCount = 2;
    graphicsState().colourMode = 2;
    // White gives every bit set and black none; grey's pattern has 17 of its 32 bits set, about
    // half.
    const std::pair<int, std::uint32_t> cases[] = {
        {0x808080, 0xD555AA55u}, {0xFFFFFF, 0xFFFFFFFFu}, {0x000000, 0u}};
    for (auto [rgb, pattern] : cases) {
        graphicsState().rgb = rgb;
        const ColourPatternTriple t = ColourToGreyDither(1);
        EXPECT_EQ(t.first, pattern) << std::hex << rgb;
        // Both halves of the triple carry the same pattern for each colour.
        EXPECT_EQ(t.second, pattern);
    }
    // The options go back to their defaults for the tests that follow.
    ResetHardcopyOptions();
}

}  // namespace
}  // namespace tk
