// Both metafile drivers through the hardcopy switch: select the driver,
// start output with a file name, draw, end output, read the file back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "cgm_test_support.h"
#include "output_test_support.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/graphics/text_output.h"
#include "toolkit/graphics/text_state.h"
#include "toolkit/graphics/triangle_trapezium.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_options.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

class MetafileOutput : public test::OutputFileTest {};

TEST_F(MetafileOutput, CgmFileThroughTheSwitchHoldsOnePicture) {
    HardcopySelectDriver(1, 9);
    EXPECT_EQ(hardcopyOptions().defaultFileName.str(), "doredere.cgm");
    const fs::path file = folder / "view.cgm";
    HardcopySwitch(file.string());
    ASSERT_EQ(graphicsState().hardcopyDriver, 9);
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    HardcopySwitch("S");
    const std::string bytes = test::slurp(file);
    const auto es = decodeCgm(bytes);
    ASSERT_GT(es.size(), 20u);
    EXPECT_EQ(hex(bytes.substr(0, 3)), "00 2D 0C");
    EXPECT_EQ(find(es, 4, 1).size(), 1u);
    EXPECT_EQ(hex(bytes.substr(bytes.size() - 4)), "00 A0 00 40");
}

// LibreOffice Impress reads CGM files (it refuses those with turned text,
// a limit of its reader): where it is installed, it draws the sample's
// lines and fills on white paper (a file that names no background colour
// it draws on black).
TEST_F(MetafileOutput, LibreOfficeDrawsACgmFile) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "no soffice";
    const fs::path file = start(9, "sample.cgm");
    test::drawSample();
    HardcopySwitch("S");
    const auto r =
        test::runCommand("cd " + test::quoted(folder) +
                         " && timeout 600 soffice -env:UserInstallation=file://" + folder.string() +
                         "/office --headless --convert-to png sample.cgm 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    const fs::path png = folder / "sample.png";
    ASSERT_TRUE(fs::exists(png)) << r.output;
    const std::vector<double> ink = test::inkByQuarter(png);
    ASSERT_EQ(ink.size(), 4u) << "an image our reader takes";
    // The frame and the fills leave ink in every quarter; a page of solid
    // ink is no drawing.
    for (double share : ink) {
        EXPECT_GT(share, 0.002);
        EXPECT_LT(share, 0.5);
    }
}

// A text's CHARACTER HEIGHT is the size it has on the page: a character
// height of a tenth of the graphics area is a tenth of the picture's height
// (the cap height, 0.55 of it), not a few VDC units, which readers draw as
// dots.
TEST_F(MetafileOutput, CgmTextsHaveTheirHeightOnThePage) {
    const fs::path file = start(9, "text.cgm");
    SetCharacterSize(0.05f, 0.1f);
    DrawTextAt(0.1f, 0.5f, "Profile A", 9);
    HardcopySwitch("S");
    const auto es = decodeCgm(test::slurp(file));
    const auto extent = find(es, 2, 6), heights = find(es, 5, 15);
    ASSERT_EQ(extent.size(), 1u);
    ASSERT_FALSE(heights.empty());
    const double pictureHeight = extent[0]->word(3);
    EXPECT_NEAR(heights.back()->word(0), 0.1 * 0.55 * pictureHeight, 0.02 * pictureHeight);
}

TEST_F(MetafileOutput, MetafileThroughTheSwitchIsAPlaceableWmf) {
    HardcopySelectDriver(1, 11);
    const fs::path file = folder / "view.wmf";
    HardcopySwitch(file.string());
    ASSERT_EQ(graphicsState().hardcopyDriver, 11);
    LineBetweenUnits(0.1f, 0.1f, 0.9f, 0.9f);
    HardcopySwitch("S");
    const std::string bytes = test::slurp(file);
    ASSERT_GT(bytes.size(), 22u + 18u);
    EXPECT_EQ(hex(bytes.substr(0, 4)), "D7 CD C6 9A");
    EXPECT_EQ(hex(bytes.substr(10, 4)), "04 29 4C 1D");  // 10500 x 7500
}

// The frame (dark pixels) and the green fill of a rendered page: the frame's
// box, and the rows of green in a column given as a fraction of the frame's
// width, as fractions of its height from its top; the count of green pixels
// outside the frame.
struct FramedFill {
    int left = 0, top = 0, right = -1, bottom = -1;
    int greenOutside = 0;
    ImagePixelArray image;

    explicit FramedFill(const fs::path& png) {
        const std::string bytes = test::slurp(png);
        if (bytes.empty() || DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size(), image) != 0)
            return;
        left = image.width, top = image.height;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (dark(image.at(x, y))) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (green(image.at(x, y)) && (x < left || x > right || y < top || y > bottom))
                    ++greenOutside;
    }
    static int channel(std::uint32_t p, int k) { return static_cast<int>(p >> (8 * k) & 0xFF); }
    static bool dark(std::uint32_t p) {
        const int a = channel(p, 0), b = channel(p, 1), c = channel(p, 2);
        return std::max({a, b, c}) < 200 && std::abs(a - b) < 40 && std::abs(b - c) < 40;
    }
    static bool green(std::uint32_t p) {
        return channel(p, 1) > 150 && channel(p, 0) < channel(p, 1) - 60 &&
               channel(p, 2) < channel(p, 1) - 60;
    }
    // The first and last green row of the column, or (-1, -1).
    std::pair<double, double> greenRows(double across) const {
        const int x = left + static_cast<int>(across * (right - left));
        int first = -1, last = -1;
        for (int y = top; y <= bottom && right > left; ++y)
            if (green(image.at(x, y))) {
                if (first < 0) first = y;
                last = y;
            }
        if (first < 0) return {-1, -1};
        const double h = bottom - top;
        return {(first - top) / h, (last - top) / h};
    }
};

// A filled triangle whose far corner lies well beyond the page, read back by
// the drivers' independent readers (libwmf's converter and librsvg for the
// metafile, LibreOffice for CGM): the triangle is cut where its edges cross
// the graphics area's right edge, inside the frame drawn round the area, as
// every other driver draws it; its corner was clamped or wrapped round to a
// 16-bit word.
TEST_F(MetafileOutput, APolygonBeyondThePageIsCutAtItsEdge) {
    struct Reader {
        int driver;
        const char* file;
        const char* command;  // turns the file into out.png in the folder
        const char* needs;
    };
    const Reader readers[] = {
        {11, "far.wmf", "wmf2svg -o far.svg far.wmf && rsvg-convert -w 800 -o out.png far.svg",
         "wmf2svg"},
        {9, "far.cgm",
         "timeout 120 soffice -env:UserInstallation=file://$PWD/office --headless --convert-to "
         "png far.cgm >/dev/null && mv far.png out.png",
         "soffice"},
    };
    int read = 0;
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        if (std::system((std::string("command -v ") + r.needs + " >/dev/null 2>&1").c_str()) != 0)
            continue;
        start(r.driver, r.file);
        SetColourMode(24);
        // A graphics area in the page's upper left, where every reader
        // shows it, and a frame round it.
        GrArea(0.05f, 0.5f, 0.55f, 0.95f);
        GrColourN(0x000000);
        LineBetweenUnits(0.0f, 0.0f, 1.0f, 0.0f);
        LineBetweenUnits(1.0f, 0.0f, 1.0f, 1.0f);
        LineBetweenUnits(1.0f, 1.0f, 0.0f, 1.0f);
        LineBetweenUnits(0.0f, 1.0f, 0.0f, 0.0f);
        GrColourN(0x00FF00);
        SetFillPattern(4);
        GrTriangle(0.2f, 0.2f, 0.2f, 0.8f, 20.0f, 0.5f);
        SetFillPattern(0);
        HardcopySwitch("S");
        fs::remove(folder / "out.png");
        const auto c =
            test::runCommand("cd " + test::quoted(folder) + " && " + r.command + " 2>&1");
        ASSERT_EQ(c.status, 0) << c.output;
        fs::create_directories(PELK_SCREENSHOT_DIR);
        fs::copy_file(
            folder / "out.png",
            fs::path(PELK_SCREENSHOT_DIR) / (std::string("toolkit_far_polygon_") + r.file + ".png"),
            fs::copy_options::overwrite_existing);
        const FramedFill page(folder / "out.png");
        ASSERT_GT(page.right - page.left, 100) << "the frame is drawn";
        EXPECT_EQ(page.greenOutside, 0);
        // The long edges from (0.2, 0.2) and (0.2, 0.8) towards (20, 0.5),
        // y counted down from the frame's top.
        for (double across : {0.25, 0.6, 0.98}) {
            SCOPED_TRACE(across);
            const double inset = 0.3 * (across - 0.2) / 19.8;
            const auto [first, last] = page.greenRows(across);
            EXPECT_NEAR(first, 0.2 + inset, 0.02);
            EXPECT_NEAR(last, 0.8 - inset, 0.02);
        }
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "neither wmf2svg nor soffice";
}

}  // namespace
}  // namespace tk
