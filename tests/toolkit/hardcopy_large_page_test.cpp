// Pages larger than a driver's file holds: every file driver scales such a
// page down to what it holds, keeping the page's shape, and writes a file
// whose readers find that shape.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>

#include "output_test_support.h"
#include "toolkit/output/hardcopy_dispatch.h"
#include "toolkit/output/hardcopy_driver.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

// Width over height of the page as the file's reader sees it; 0 when the
// file does not tell.
using PageShape = std::function<double(const std::string& file)>;

double epsShape(const std::string& file) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const std::size_t at = file.find("%%BoundingBox:");
    if (at == std::string::npos ||
        std::sscanf(file.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1) != 4 ||
        y1 <= y0)
        return 0;
    return static_cast<double>(x1 - x0) / (y1 - y0);
}

double svgShape(const std::string& file) {
    std::smatch m;
    if (!std::regex_search(file, m, std::regex(R"re(<svg width="(\d+)" height="(\d+)")re")))
        return 0;
    return std::stod(m[1]) / std::stod(m[2]);
}

// The placeable header's box, 16-bit words with a sign.
double wmfShape(const std::string& file) {
    if (file.size() < 22) return 0;
    auto word = [&](std::size_t at) {
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(file[at]) |
                                         static_cast<std::uint8_t>(file[at + 1]) << 8);
    };
    return word(12) > 0 && word(10) > 0 ? static_cast<double>(word(10)) / word(12) : 0;
}

class LargePage : public test::OutputFileTest {};

TEST_F(LargePage, EveryFileDriverKeepsTheShapeOfAPageTooLargeForItsFile) {
    struct Case {
        int driver;
        const char* file;
        PageShape shape;  // none: the file is only written without a fault
    } cases[] = {
        {hc::PostScriptDriverNumber, "page.eps", epsShape},
        {hc::SvgDriverNumber, "page.svg", svgShape},
        {hc::MetafileDriverNumber, "page.wmf", wmfShape},
        {hc::DxfDriverNumber, "page.dxf", nullptr},
        {hc::CgmDriverNumber, "page.cgm", nullptr},
        {hc::HpglDriverNumber, "page.plt", nullptr},
        {hc::Hpgl2DriverNumber, "page2.plt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HardcopySelectDriver(1, c.driver);
        if (c.driver == hc::PostScriptDriverNumber) HardcopyOptionSet(hc::PostScriptKind, 1);
        HardcopyOptionSet(hc::Orientation, 0);
        HardcopyOptionSet(hc::PageWidth, 2000000000);
        HardcopyOptionSet(hc::PageHeight, 1000000000);
        const fs::path file = folder / c.file;
        HardcopySwitch(file.string());
        ASSERT_EQ(graphicsState().hardcopyDriver, c.driver);
        LineBetweenUnits(0.0f, 0.0f, 1.0f, 1.0f);
        HardcopySwitch("S");
        const std::string bytes = test::slurp(file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_LE(hardcopyOptions()[hc::PageWidth], 99999);
        if (c.shape) {
            EXPECT_NEAR(c.shape(bytes), 2.0, 0.02);
        }
    }
}

}  // namespace
}  // namespace tk
