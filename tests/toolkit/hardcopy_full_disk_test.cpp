// Every file driver's output onto a disk that is full: the failed writes are
// reported and remembered in plotFileFailed(), which tells whoever started
// the output that its file is not whole.

#include <gtest/gtest.h>

#include <string>

#include "files/disk_conditions.h"
#include "output_test_support.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/plot_output_file.h"

namespace tk {
namespace {

class FullDisk : public test::OutputFileTest {};

TEST_F(FullDisk, EveryFileDriverTellsThatItsFileWasNotWritten) {
    files_test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.fillLeaving(0));
    struct Case {
        int driver;
        int option, value;  // the driver's kind: PostScript or EPS, metafile, bitmap format
        const char* file;
    } cases[] = {
        {hc::PostScriptDriverNumber, hc::PostScriptKind, 0, "page.ps"},
        {hc::PostScriptDriverNumber, hc::PostScriptKind, 1, "page.eps"},
        {hc::SvgDriverNumber, 0, 0, "page.svg"},
        {hc::DxfDriverNumber, 0, 0, "page.dxf"},
        {hc::CgmDriverNumber, 0, 0, "page.cgm"},
        {hc::HpglDriverNumber, 0, 0, "page.plt"},
        {hc::Hpgl2DriverNumber, 0, 0, "page2.plt"},
        {hc::MetafileDriverNumber, 27, 0, "plain.wmf"},
        {hc::MetafileDriverNumber, 27, 1, "placeable.wmf"},
        {hc::MetafileDriverNumber, 27, 2, "enhanced.emf"},
        {hc::BitImageDriverNumber, hc::BitmapFormat, 0, "page.pcx"},
        {hc::BitImageDriverNumber, hc::BitmapFormat, 1, "page.bmp"},
        {hc::BitImageDriverNumber, hc::BitmapFormat, 2, "packed.bmp"},
        {hc::BitImageDriverNumber, hc::BitmapFormat, 3, "page.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HardcopySelectDriver(1, c.driver);
        if (c.option != 0) HardcopyOptionSet(c.option, c.value);
        plotFileFailed() = false;
        HardcopySwitch(disk.file(c.file));
        ASSERT_EQ(graphicsState().hardcopyDriver, c.driver);
        test::drawSample();
        HardcopySwitch("S");
        EXPECT_TRUE(plotFileFailed());
        EXPECT_EQ(PlotFileOsError(), 112);  // the disk is full
    }
}

}  // namespace
}  // namespace tk
