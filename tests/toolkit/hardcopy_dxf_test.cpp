// The DXF driver: a drawing made with the ordinary graphics routines is
// read back by an independent DXF reader (ezdxf under Debian's python),
// and the writers' number formats and colour choices.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "output_test_support.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/gradient.h"
#include "toolkit/graphics/polygon_fill.h"
#include "toolkit/graphics/text_output.h"
#include "toolkit/graphics/text_state.h"
#include "toolkit/output/dxf_driver.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

// One line per entity: type, colour group value, then its points rounded
// to thousandths of an inch, and a text entity's text.
const char* kReader = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    c = e.dxf.true_color if e.dxf.hasattr('true_color') else e.dxf.color
    if t == 'LINE':
        pts = [e.dxf.start, e.dxf.end]
    elif t == 'SOLID':
        pts = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    elif t == 'TEXT':
        pts = [e.dxf.insert]
    elif t == 'POLYLINE':
        pts = [v.dxf.location for v in e.vertices]
    else:
        pts = []
    words = [t, str(c)] + ['%.3f,%.3f' % (p[0], p[1]) for p in pts]
    if t == 'TEXT':
        words.append(e.dxf.text)
    print(' '.join(words))
)";

class DxfOutput : public test::OutputFileTest {
  protected:
    void SetUp() override {
        OutputFileTest::SetUp();
        ResetDxfDriver();
    }
    std::string readBack(const fs::path& file) {
        std::ofstream(folder / "read.py") << kReader;
        return test::runCommand("/usr/bin/python3 " + test::quoted(folder / "read.py") + " " +
                                test::quoted(file) + " 2>&1")
            .output;
    }
};

TEST_F(DxfOutput, DrawingIsReadBackWithItsEntities) {
    HardcopySelectDriver(1, 8);
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.dxf");
    const fs::path file = folder / "section.dxf";
    HardcopySwitch(file.string());
    ASSERT_EQ(graphicsState().hardcopyDriver, 8);

    SetColourMode(24);
    GrColourN(0x0000FF);  // red
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    GrColourN(0xFF0000);  // blue
    SetFillPattern(4);
    GrRectangle(0.2f, 0.2f, 0.4f, 0.3f);
    SetFillPattern(0);
    const float x[] = {0.5f, 0.6f, 0.7f}, y[] = {0.5f, 0.4f, 0.5f};
    PolylineClipped(x, y, 3, false);
    // Characters small enough for the drawing program's own text.
    SetCharacterSize(0.01f, 0.02f);
    DrawTextAt(0.5f, 0.8f, "Profile A", 9);
    HardcopySwitch("S");

    const std::string raw = test::slurp(file);
    EXPECT_NE(raw.find("$EXTMAX\r\n10\r\n10.5\r\n20\r\n7.5\r\n"), std::string::npos);
    EXPECT_NE(raw.find("$VIEWCTR\r\n10\r\n5.25\r\n20\r\n3.75\r\n"), std::string::npos);
    EXPECT_TRUE(raw.ends_with("\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"));

    const std::string entities = readBack(file);
    // Inches are fractions of the 10.5 by 7.5 inch page.
    EXPECT_NE(entities.find("LINE 1 1.050,0.750 9.450,6.750\n"), std::string::npos) << entities;
    EXPECT_NE(entities.find("SOLID 5 2.100,1.500 2.100,2.250 4.200,1.500 4.200,2.250\n"),
              std::string::npos)
        << entities;
    EXPECT_NE(entities.find("POLYLINE 5 5.250,3.750 6.300,3.000 7.350,3.750\n"), std::string::npos)
        << entities;
    EXPECT_NE(entities.find(" Profile A\n"), std::string::npos) << entities;
    EXPECT_EQ(entities.find("Error"), std::string::npos) << entities;
}

TEST_F(DxfOutput, TrueColourAndTheUnopenableFile) {
    HardcopySelectDriver(1, 8);
    HardcopyOptionSet(23, 24);
    const fs::path file = folder / "colours.dxf";
    HardcopySwitch(file.string());
    SetColourMode(24);
    GrColourN(0x0000FF);
    LineBetweenUnits(0.0f, 0.0f, 0.5f, 0.5f);
    HardcopySwitch("S");
    EXPECT_NE(readBack(file).find("LINE 16711680 0.000,0.000 5.250,3.750"), std::string::npos)
        << readBack(file);

    // A file that cannot be made switches hardcopy output off.
    HardcopySwitch((folder / "no" / "such.dxf").string());
    EXPECT_EQ(graphicsState().hardcopyDriver, 0);
    EXPECT_EQ(toolkitState().LastErrorNumber, 1);
}

// Requests of absurd numbers sent straight to the driver: every number is
// one the reader takes, and the entities drawn come through.
TEST_F(DxfOutput, AbsurdInputLeavesAFileTheReaderTakes) {
    HardcopySelectDriver(1, 8);
    const fs::path file = folder / "absurd.dxf";
    HardcopySwitch(file.string());
    test::drawAbsurd(DxfDriver);
    HardcopySwitch("S");
    EXPECT_EQ(test::slurp(file).find('*'), std::string::npos);
    const std::string entities = readBack(file);
    EXPECT_EQ(entities.find("Error"), std::string::npos) << entities;
    EXPECT_NE(entities.find("POLYLINE"), std::string::npos) << entities;
}

// Colour 7 is the drawing's ink: readers on white paper draw it black, and
// so do readers that know no true colour (group 420) for an entity that
// gives them no colour index (LibreOffice draws the layer's colour 7). Per
// filled shape, the colour on paper as ezdxf takes it (420 before 62) and as
// a reader of group 62 alone takes it.
const char* kPaperReader = R"(import sys, ezdxf
from ezdxf import colors
def paper(index):
    return (0, 0, 0) if index in (7, 256) else colors.aci2rgb(index)
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('SOLID'):
    index = e.dxf.color if e.dxf.hasattr('color') else 256
    true = colors.int2rgb(e.dxf.true_color) if e.dxf.hasattr('true_color') else paper(index)
    print('%d,%d,%d %d,%d,%d' % (true + paper(index)))
)";

TEST_F(DxfOutput, WhiteStaysWhiteOnPaperAndColoursKeepTheirNumbers) {
    std::ofstream(folder / "paper.py") << kPaperReader;
    for (int depth : {3, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        HardcopySelectDriver(1, 8);
        HardcopyOptionSet(23, depth);
        const fs::path file = folder / ("depth" + std::to_string(depth) + ".dxf");
        HardcopySwitch(file.string());
        SetColourMode(24);
        SetFillPattern(4);
        GrColourN(0x0000FF);  // red, under the white panel
        GrRectangle(0.1f, 0.1f, 0.9f, 0.9f);
        GrColourN(0xFFFFFF);
        GrRectangle(0.2f, 0.2f, 0.5f, 0.8f);
        HardcopySwitch("S");
        const std::string paper =
            test::runCommand("/usr/bin/python3 " + test::quoted(folder / "paper.py") + " " +
                             test::quoted(file) + " 2>&1")
                .output;
        EXPECT_EQ(paper, "255,0,0 255,0,0\n255,255,255 255,255,255\n");
        EXPECT_NE(test::slurp(file).find("\r\n62\r\n1\r\n"), std::string::npos) << "red keeps 1";
    }
}

// At the few colours of depths 3 and 4 each colour takes the nearest index
// whatever its number: the colours numbered 1 to 6, as the program numbers
// its own, come out on paper in their own colour, not all in the first
// index of their numbers' band.
TEST_F(DxfOutput, AFewColoursDepthTakesTheNearestIndexWhateverTheNumber) {
    std::ofstream(folder / "paper.py") << kPaperReader;
    const int colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF};
    for (int depth : {3, 4}) {
        SCOPED_TRACE(depth);
        HardcopySelectDriver(1, 8);
        HardcopyOptionSet(23, depth);
        const fs::path file = folder / ("few" + std::to_string(depth) + ".dxf");
        HardcopySwitch(file.string());
        SetColourMode(8);
        SetFillPattern(4);
        std::string expected;
        for (int n = 1; n <= 6; ++n) {
            SetColourTableEntry(n, colours[n - 1]);
            GrColourN(n);
            GrRectangle(0.1f * static_cast<float>(n), 0.1f, 0.1f * static_cast<float>(n) + 0.05f, 0.9f);
            const int rgb = colours[n - 1];
            const std::string c = std::to_string(rgb & 0xFF) + "," + std::to_string(rgb >> 8 & 0xFF) + "," +
                                  std::to_string(rgb >> 16 & 0xFF);
            expected += c + " " + c + "\n";
        }
        HardcopySwitch("S");
        EXPECT_EQ(test::runCommand("/usr/bin/python3 " + test::quoted(folder / "paper.py") + " " +
                                   test::quoted(file) + " 2>&1")
                      .output,
                  expected);
    }
}

// Black is the ink, drawn black on paper, at every colour depth.
TEST_F(DxfOutput, BlackIsTheInkAtEveryDepth) {
    std::ofstream(folder / "paper.py") << kPaperReader;
    for (int depth : {3, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        HardcopySelectDriver(1, 8);
        HardcopyOptionSet(23, depth);
        const fs::path file = folder / ("black" + std::to_string(depth) + ".dxf");
        HardcopySwitch(file.string());
        SetColourMode(24);
        SetFillPattern(4);
        GrColourN(0x000000);
        GrRectangle(0.1f, 0.1f, 0.9f, 0.9f);
        HardcopySwitch("S");
        const std::string paper =
            test::runCommand("/usr/bin/python3 " + test::quoted(folder / "paper.py") + " " +
                             test::quoted(file) + " 2>&1")
                .output;
        EXPECT_EQ(paper, "0,0,0 0,0,0\n");
        EXPECT_NE(test::slurp(file).find("SOLID\r\n8\r\n1\r\n62\r\n7\r\n"), std::string::npos);
    }
}

// Colours of one drawing that fall on one index: the close steps of a ramp
// share it, a colour clearly apart from the one that has it takes a free
// index nearer to it, a colour drawn again keeps its index, and at depth 24
// each keeps its true colour.
TEST_F(DxfOutput, ColoursOfOneDrawingShareAnIndexOnlyWhenClose) {
    // The entity whose index it takes: itself for the nearest index, none
    // for an index apart from the nearest.
    constexpr std::size_t kApart = SIZE_MAX;
    struct Drawn {
        int rgb;
        std::size_t sameAs;
    };
    const Drawn drawn[] = {
        {0x00BFFF, 0}, {0x00C3FF, 0},      {0x00C0FF, 0},  // orange and a step or two off it
        {0x0000FF, 3}, {0x0505FF, 3},                      // red and a shade off it
        {0x22FF00, 5}, {0x59FF00, kApart},                 // two greens apart on the screen
        {0x00BFFF, 0},                                     // orange again
    };
    ASSERT_EQ(DxfColourIndex(0x22FF00), DxfColourIndex(0x59FF00));
    const std::size_t n = std::size(drawn);
    for (int depth : {8, 24}) {
        SCOPED_TRACE(depth);
        HardcopySelectDriver(1, 8);
        HardcopyOptionSet(23, depth);
        const fs::path file = folder / ("near" + std::to_string(depth) + ".dxf");
        HardcopySwitch(file.string());
        SetColourMode(24);
        for (const Drawn& d : drawn) {
            GrColourN(d.rgb);
            LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
        }
        HardcopySwitch("S");
        std::istringstream lines(readBack(file));
        std::vector<std::string> colours;
        for (std::string kind, colour, rest; lines >> kind >> colour && std::getline(lines, rest);)
            colours.push_back(colour);
        ASSERT_EQ(colours.size(), n) << readBack(file);
        for (std::size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            const int rgb = drawn[k].rgb;
            if (depth == 24) {
                EXPECT_EQ(colours[k],
                          std::to_string((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16));
            } else if (drawn[k].sameAs == k) {
                EXPECT_EQ(colours[k], std::to_string(DxfColourIndex(rgb)));
            } else if (drawn[k].sameAs != kApart) {
                EXPECT_EQ(colours[k], colours[drawn[k].sameAs]);
            }
        }
        if (depth == 24) continue;
        EXPECT_EQ(colours[3], "1") << "red keeps its own index";
        // The second green: an index of its own, nearer to it than the first.
        const int second = std::stoi(colours[6]);
        ASSERT_NE(colours[6], colours[5]);
        const auto distance = [](int a, int b) {
            int r = 0, g = 0, bl = 0, r2 = 0, g2 = 0, b2 = 0;
            SplitRgbColour(a, &r, &g, &bl);
            SplitRgbColour(b, &r2, &g2, &b2);
            return std::hypot(r - r2, g - g2, bl - b2);
        };
        EXPECT_LT(distance(AciColourRgb(second), 0x59FF00), distance(0x22FF00, 0x59FF00));
    }
}

TEST(DxfWriters, RealsAndColourIndices) {
    // A value too wide for the field is written as the nearest one it holds,
    // so a reader always finds a number.
    const std::pair<float, const char*> reals[] = {
        {3.0f, "3."},
        {0.0f, "0."},
        {12.5f, "12.5"},
        {-0.5f, "-0.5"},
        {100.0f, "100."},
        {1.0e12f, "99999999.999999"},
        {-1.0e12f, "-9999999.999999"},
        {std::numeric_limits<float>::quiet_NaN(), "0."},
        {0.25f, "0.25"}};
    for (auto [value, text] : reals)
        EXPECT_EQ(DxfRealText(value), text) << value;
    EXPECT_EQ(DxfColourIndex(0x0000FF), 1);
    EXPECT_EQ(DxfColourIndex(0xFF0000), 5);
    EXPECT_EQ(DxfColourIndex(0x00FFFF), 2);
    EXPECT_EQ(DxfColourIndex(0x0101FE), 1);
    EXPECT_EQ(DxfColourIndex(0xFFFFFF), 255);
    EXPECT_EQ(DxfColourIndex(0xFAFAFA), 255);
}

}  // namespace
}  // namespace tk
