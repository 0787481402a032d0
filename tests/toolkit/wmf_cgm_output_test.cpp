// Both metafile drivers through the hardcopy switch: select the driver,
// start output with a file name, draw, end output, read the file back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cgm_test_support.h"
#include "output_test_support.h"
#include "toolkit/graphics/area_fill.h"
#include "toolkit/graphics/text_output.h"
#include "toolkit/graphics/text_state.h"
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

}  // namespace
}  // namespace tk
