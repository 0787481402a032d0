// A line asked for in tenths of a point is that wide on the picture each
// device's own reader draws of its output: ghostscript for PostScript,
// librsvg for SVG, poppler for the printer's PDF. Lines of 1, 2 and 4 points
// in a colour of the user's own, beside a filled shape, measured across.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "output_test_support.h"
#include "platform/gdi/printing.h"
#include "toolkit/graphics/colour_table.h"
#include "toolkit/output/printer_device_context.h"
#include "toolkit/output/printer_driver.h"

namespace tk {
namespace {

namespace fs = std::filesystem;
using test::quoted;
using test::runCommand;

// A grey picture from a binary PGM file.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Grey readPgm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The header's words, past any comment line.
    const auto word = [&in] {
        std::string w;
        while (in >> w && w[0] == '#')
            in.ignore(1 << 20, '\n');
        return w;
    };
    const std::string magic = word();
    Grey g;
    g.width = std::atoi(word().c_str());
    g.height = std::atoi(word().c_str());
    word();
    in.get();
    if (magic != "P5" || g.width <= 0 || g.height <= 0) return {};
    g.pixels.resize(static_cast<std::size_t>(g.width * g.height));
    in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
    return g;
}

// The lengths of the runs of ink down column X, top to bottom.
std::vector<int> inkRuns(const Grey& g, int x) {
    std::vector<int> runs;
    int run = 0;
    for (int y = 0; y < g.height; ++y) {
        if (g.at(x, y) < 160) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// The picture turned a quarter: a page drawn in landscape.
Grey transposed(const Grey& g) {
    Grey t{g.height, g.width, std::vector<unsigned char>(g.pixels.size())};
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            t.pixels[static_cast<std::size_t>(x * t.width + y)] = static_cast<unsigned char>(g.at(x, y));
    return t;
}

// The runs of ink of the first column from the middle on that crosses N
// lines and nothing else; empty when none does.
std::vector<int> runsAcross(const Grey& g, std::size_t n) {
    for (int x = g.width / 2; x < g.width; ++x)
        if (std::vector<int> runs = inkRuns(g, x); runs.size() == n) return runs;
    return {};
}

struct Device {
    const char* name;
    int driver;
    const char* file;
    // Pixels a point on the reader's picture: fine enough to tell a pixel
    // of the device's own from the width asked.
    double pixelsPerPoint;
    // The command that draws FILE into the grey picture PGM.
    std::string (*render)(const fs::path& file, const fs::path& pgm);
};

// The page's width in points, as poppler's pdfinfo reads it.
double pdfPageWidth(const fs::path& pdf) {
    const std::string info = runCommand("pdfinfo " + quoted(pdf) + " 2>/dev/null").output;
    const std::size_t at = info.find("Page size:");
    return at == std::string::npos ? 0.0 : std::atof(info.c_str() + at + 10);
}

const Device kDevices[] = {
    {"PostScript", hc::PostScriptDriverNumber, "widths.ps", 4,
     [](const fs::path& f, const fs::path& pgm) {
         return "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r288 -sOutputFile=" +
                quoted(pgm) + " " + quoted(f) + " 2>&1";
     }},
    // rsvg-convert writes PNG, which ImageMagick turns grey.
    {"SVG", hc::SvgDriverNumber, "widths.svg", 4,
     [](const fs::path& f, const fs::path& pgm) {
         const fs::path png = pgm.string() + ".png";
         return "rsvg-convert -b white -z 4 -o " + quoted(png) + " " + quoted(f) +
                " 2>&1 && convert " + quoted(png) + " -colorspace Gray -depth 8 " + quoted(pgm) +
                " 2>&1";
     }},
    // At 1200 dots an inch, a strip down the page across the lines: a pixel
    // of the 600-dot printer is two.
    {"printer", hc::PrinterDriverNumber, "", 1200.0 / 72.0,
     [](const fs::path& f, const fs::path& pgm) {
         const int x = static_cast<int>(pdfPageWidth(f) * 0.6 * 1200.0 / 72.0);
         return "pdftoppm -r 1200 -gray -singlefile -x " + std::to_string(x) +
                " -y 0 -W 64 -H 30000 " + quoted(f) + " " +
                quoted(pgm.parent_path() / pgm.stem()) + " 2>&1";
     }},
};

class DrawnLineWidth : public test::OutputFileTest {
  protected:
    void SetUp() override {
        test::OutputFileTest::SetUp();
        setenv("PELK_PRINTER", "pdf", 1);
        setenv("PELK_PRINT_DIR", folder.c_str(), 1);
        ResetPrinterDeviceContext();
        ResetPrinterDriver();
        HardcopyOutputBind();
    }
    void TearDown() override {
        HardcopySwitch("S");
        ResetPrinterDriver();
        ResetPrinterDeviceContext();
        test::OutputFileTest::TearDown();
    }
};

TEST_F(DrawnLineWidth, EachDevicesReaderDrawsTheWidthAsked) {
    const int widths[] = {10, 20, 40};  // tenths of a point
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        HardcopySelectDriver(1, d.driver);
        const fs::path asked = folder / d.file;
        HardcopySwitch(d.driver == hc::PrinterDriverNumber ? "" : asked.string(), "Widths");
        // A dark blue of the user's own in place of a colour of the table.
        SetColourTableEntry(40, 0x400000);
        GrColourN(40);
        SetFillPattern(4);
        const float fx[] = {0.05f, 0.2f, 0.125f}, fy[] = {0.1f, 0.1f, 0.9f};
        YYPLYGON(fx, fy, 3, false);
        SetFillPattern(0);
        for (std::size_t k = 0; k < std::size(widths); ++k) {
            SetLineThickness(1, widths[k]);  // as the views ask a width
            const float y = 0.75f - 0.25f * static_cast<float>(k);
            LineBetweenUnits(0.3f, y, 0.95f, y);
        }
        HardcopySwitch("S");
        const fs::path file =
            d.driver == hc::PrinterDriverNumber ? fs::path(win::lastPrintedFile()) : asked;
        ASSERT_TRUE(fs::exists(file)) << file;
        const fs::path pgm = folder / (std::string(d.name) + ".pgm");
        const auto drawn = runCommand(d.render(file, pgm));
        const Grey g = readPgm(pgm);
        ASSERT_GT(g.width, 0) << drawn.output;
        // Across the lines right of the filled shape, the page upright or
        // turned.
        std::vector<int> runs = runsAcross(g, std::size(widths));
        if (runs.empty()) runs = runsAcross(transposed(g), std::size(widths));
        ASSERT_EQ(runs.size(), std::size(widths)) << "no line of pixels crosses the three lines alone";
        std::sort(runs.begin(), runs.end());
        for (std::size_t k = 0; k < std::size(widths); ++k)
            EXPECT_NEAR(runs[k], widths[k] * d.pixelsPerPoint / 10.0, 1.5)
                << widths[k] / 10.0 << " pt drawn " << runs[k] << " pixels";
        // The shape beside them is filled: far more ink than the lines hold
        // (the printer's picture is a strip across the lines alone).
        if (d.driver == hc::PrinterDriverNumber) continue;
        const auto ink = std::count_if(g.pixels.begin(), g.pixels.end(), [](unsigned char v) { return v < 160; });
        EXPECT_GT(ink, 40L * std::max(g.width, g.height)) << "the filled shape";
    }
}

}  // namespace
}  // namespace tk
